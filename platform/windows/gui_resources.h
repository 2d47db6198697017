#pragma once

#include "platform/export.h"

#include <cstdint>

namespace platform {

/// Numbers of drawing (GDI) and windowing (USER) objects of a process.
struct GuiResources {
    std::uint32_t gdiObjects = 0;
    std::uint32_t userObjects = 0;
};

inline constexpr GuiResources kGuiResourceQuotas{5000, 5000};

/// [any thread] X11 counts no such objects, so both numbers are 0 until they are set.
KVPLATFORM_EXPORT GuiResources guiResourcesInUse();

/// [any thread] Lets a test bring the process close to its quotas.
KVPLATFORM_EXPORT void setGuiResourcesInUse(GuiResources counts);

} // namespace platform
