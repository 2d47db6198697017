#pragma once

#include "utilities/export.h"

namespace NS_Utilities {

/// [any thread] True on the thread that constructed the application; false while there is none.
KVUTILITIES_EXPORT bool mainThreadRunning();

/// [any thread] Sleeps; not at all for 0 or less. Uses no Qt.
KVUTILITIES_EXPORT void milisecondDelay(long milliseconds);

} // namespace NS_Utilities
