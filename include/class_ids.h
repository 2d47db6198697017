#pragma once

#include "platform/guid.h"

// The two classes of the component library.
inline constexpr CLSID CLSID_QuillonEditor = makeGuid(0x4502635B, 0x7A8A, 0x4163, 0xBC4E, 0x485FEA089132);
inline constexpr CLSID CLSID_QuillonPropertyPage =
    makeGuid(0xBF3BF2EC, 0x1301, 0x4757, 0x9378, 0x5EBEC5013D95);
