#pragma once

#include "platform/windows/window_place.h"

#include <optional>

namespace standin {

// `scale` below is the editor's: how many of the screen's pixels make one of its own. The window's size is
// kept in the editor's pixels, so that at another scale the window holds as much of the editor; its place and
// frame are the screen's.

/// Where the host's window was left at the end of the last run, for this user whatever the project, with its
/// size at this scale. Nothing when that is not known, or when the frame kept is wider on a side than any
/// window manager draws one.
std::optional<platform::WindowPlace> keptWindowPlace(double scale);

/// A place of no size, or with a frame wider than any window manager draws, is not kept. Throws
/// `std::runtime_error` when it cannot be kept.
void keepWindowPlace(const platform::WindowPlace& place, double scale);

/// The place moved and, where it must be, made smaller so that the window and its frame lie inside the area.
platform::WindowPlace fitted(platform::WindowPlace place, const RECT& area);

} // namespace standin
