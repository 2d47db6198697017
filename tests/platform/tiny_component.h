#pragma once

#include "platform/guid.h"

/// The one class of the library `tiny_component`; its objects are memory streams.
inline constexpr CLSID kTinyClass = makeGuid(0x7D1C52A0, 0x03BE, 0x4E6F, 0x8A41, 0x00C95F27D3B6);
