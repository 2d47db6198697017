#pragma once

namespace panel {

/// The parts of a multi: each has a channel strip and a detail window.
inline constexpr int kPartCount = 16;

} // namespace panel
