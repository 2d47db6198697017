#pragma once

/// The text key under which a picture that was stored without its transparent margins also keeps its offset,
/// as "x y": a reader finds it in the file's header, without decoding the picture.
inline constexpr auto kCutOffsetKey = "Offset";
