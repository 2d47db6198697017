#pragma once

#include "memapi/export.h"
#include "platform/status.h"

class IMemAPI;
class TMemProxyBasic;

/// [any thread] Has the proxy re-read its parameter on the GUI thread, under the memory API's lock. One event
/// serves all requests until it is delivered, and it is dropped when the proxy or its memory API is gone by
/// then. Posts nothing for a null argument or while closing down. Always answers `S_OK`.
KVMEMAPI_EXPORT HRESULT MAPI_postObserverEvent(IMemAPI* api, TMemProxyBasic* proxy);
