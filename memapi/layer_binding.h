#pragma once

#include "include/mem_api.h"

/// What `StdIMemAPI` does for `MAPI_applyLayerToProxy` and `MAPI_applyLayer`. The text of a named address is
/// the concrete memory API's to parse; an element with a negative block stands for a name that it does not
/// know, and serves no layer.
namespace LayerBinding {

HRESULT bindProxy(IMemAPI& api, TMemProxy* proxy, int layer);
HRESULT bindTree(IMemAPI& api, QObject* root, int layer);

} // namespace LayerBinding
