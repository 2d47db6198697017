#pragma once

#include "platform/windows/window_place.h"

#include <optional>

namespace standin {

/// Where the host's window was left at the end of the last run, for this user whatever the project. Nothing
/// when that is not known.
std::optional<platform::WindowPlace> keptWindowPlace();

/// A place of no size is not kept. Throws `std::runtime_error` when it cannot be kept.
void keepWindowPlace(const platform::WindowPlace& place);

/// The place moved and, where it must be, made smaller so that the window and its frame lie inside the area.
platform::WindowPlace fitted(platform::WindowPlace place, const RECT& area);

} // namespace standin
