#pragma once

/// The `operation` argument of a proxy's `process`.
namespace ProcessOperation {
inline constexpr int MemoryChanged = 0;
inline constexpr int Reset = 1;
inline constexpr int Paste = 2; ///< `rawData` is the `QDataStream` to read a record from.
inline constexpr int Copy = 3;  ///< `rawData` is the `QDataStream` to append a record to.
inline constexpr int ResetToAlternative = 4;
} // namespace ProcessOperation

/// The `extra` argument of `process` in the refresh that follows a new layer.
inline constexpr unsigned kLayerRefresh = 1;
