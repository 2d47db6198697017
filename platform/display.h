#pragma once

#include "platform/export.h"

namespace platform {

/// [any thread] Whether the X server that `DISPLAY` names accepts a connection.
KVPLATFORM_EXPORT bool displayAvailable();

} // namespace platform
