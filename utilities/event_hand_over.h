#pragma once

#include "utilities/export.h"

// Qt's event queue orders the sender's writes before the receiver's reads, but the thread sanitizer cannot
// see into Qt. These two state that order. `TMarshallEvent` and `postToGuiThread` already call them; only an
// event class of one's own that crosses threads needs them.

/// The sender calls this when the event is complete, before it posts it.
KVUTILITIES_EXPORT void publishEvents();

/// The receiver, and any event filter, calls this before it looks at an event.
KVUTILITIES_EXPORT void acquireEvents();
