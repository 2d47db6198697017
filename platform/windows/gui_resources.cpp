/*
 * Holds two process-wide counts in separate atomics: each is read and written whole, the pair is
 * not.
 */
#include "platform/windows/gui_resources.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<std::uint32_t> gdiObjects = 0;
std::atomic<std::uint32_t> userObjects = 0;

} // namespace

GuiResources guiResourcesInUse()
{
    return {gdiObjects, userObjects};
}

void setGuiResourcesInUse(GuiResources counts)
{
    gdiObjects = counts.gdiObjects;
    userObjects = counts.userObjects;
}

} // namespace platform
