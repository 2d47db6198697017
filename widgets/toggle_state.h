#pragma once

/// The argument of a button's `handleStateChanged`.
namespace ToggleState {
inline constexpr int Off = 0;
inline constexpr int On = 2;
} // namespace ToggleState
