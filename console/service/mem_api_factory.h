#pragma once

#include "platform/unknown.h"

/// [any thread] The process's one factory, with a reference for the caller. Each query for `IMemAPI`, which
/// must come on the GUI thread, makes a new memory API, or fails with E_FAIL when the instrument's
/// description cannot be loaded whole. It answers no other query.
KV_ENTRY_POINT IUnknown* MemAPI_Factory();
