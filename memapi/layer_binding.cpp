/*
 * Chooses the address a proxy works on for a given layer, and moves one proxy or a whole object
 * tree to it. A parsed list yields one element, whose layer-relative parts become plain numbers;
 * `bindProxy` stores the result in the proxy, marks it connected and lets `applyConnection`
 * register it. `bindTree` works in three passes under one lock: mute, rebind, then unmute and
 * refresh.
 */
#include "memapi/layer_binding.h"

#include "include/mem_api_lock.h"
#include "memapi/mem_proxy.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

bool isFixed(const AddressElement& element)
{
    return element.a >= 0 && element.c >= -1 && element.b >= 0;
}

bool servesEveryLayer(const AddressElement& element)
{
    return element.b <= AddressElement::kOffsetPlusAnyLayer;
}

// The range is half-open: start 2 with count 3 serves layers 2, 3 and 4. A negative block serves
// none, even with an offset meant for every layer.
bool serves(const AddressElement& element, int layer)
{
    const bool inRange = layer >= element.rangeStart && layer < element.rangeStart + element.rangeCount;
    return element.a >= 0 && (inRange || servesEveryLayer(element));
}

AddressElement resolved(AddressElement element, int layer)
{
    // On layer 5 with a range from 2 the index is 3, so `c` becomes 3 or 4. `c` counts from the
    // start of the range, whereas `b` below adds the full layer.
    const int index = layer - element.rangeStart;
    if (element.c == AddressElement::kLayer)
        element.c = static_cast<short>(index);
    else if (element.c == AddressElement::kLayerPlusOne)
        element.c = static_cast<short>(index + 1);

    // A negative `b` holds its offset as the distance below a base: base - 7 on layer 5 gives 7 +
    // 5 = 12.
    if (element.b < 0) {
        const int base = servesEveryLayer(element) ? AddressElement::kOffsetPlusAnyLayer
                                                   : AddressElement::kOffsetPlusLayer;
        element.b = static_cast<short>(base - element.b + layer);
    }
    return element;
}

std::optional<AddressElement> addressForLayer(const AddressElementList& elements, int layer)
{
    // A fixed front element wins on any layer, its range unchecked; otherwise the first serving
    // element counts, so the order of the list matters.
    if (!elements.empty() && isFixed(elements.front()))
        return elements.front();
    const auto found = std::ranges::find_if(elements, [&](const auto& each) { return serves(each, layer); });
    return found == elements.end() ? std::nullopt : std::optional(resolved(*found, layer));
}

/// Visits every proxy of the tree, children before their parent, and keeps each silent meanwhile. A visit may
/// reorder or destroy objects.
void forEachProxy(const IMemAPI& api, const QPointer<QObject>& node,
                  const std::function<void(QObject&, TMemProxy&)>& visit)
{
    if (!node)
        return;
    const std::vector<QPointer<QObject>> children(node->children().begin(), node->children().end());
    for (const auto& child : children)
        forEachProxy(api, child, visit);

    // Visiting the children may have destroyed the node; the cast of null then yields null.
    auto* proxy = dynamic_cast<TMemProxy*>(node.data());
    if (!proxy || api.MAPI_closingDown(false) == S_OK)
        return;
    ++proxy->silentCounter();
    visit(*node, *proxy);
    if (node)
        --proxy->silentCounter();
}

} // namespace

HRESULT LayerBinding::bindProxy(IMemAPI& api, TMemProxy* proxy, int layer)
{
    if (!proxy || layer < 0)
        return E_FAIL;

    // Only the memory API that knows the proxy can unregister it, and two of their locks must not nest.
    if (proxy->isConnected() && proxy->memAPI() != &api)
        proxy->disconnectMemAPI();

    const MemAPILock lock(&api);
    // Unregistering needs the old address, so it comes before `setCurrentAddress`.
    if (proxy->isConnected())
        proxy->disconnectMemAPI();
    proxy->setMemAPI(&api);

    if (proxy->parsedList().empty() && !proxy->namedAddress().isEmpty())
        api.MAPI_resolveNamedAddress(&proxy->parsedList(), proxy->namedAddress());
    // With no serving element the proxy stays disconnected and `applyConnection` may hide its
    // widget; the result is still `S_OK`.
    if (const auto address = addressForLayer(proxy->parsedList(), layer)) {
        proxy->setCurrentAddress(*address);
        proxy->setConnected(true);
    }
    proxy->applyConnection(layer);
    return S_OK;
}

HRESULT LayerBinding::bindTree(IMemAPI& api, QObject* root, int layer)
{
    const MemAPILock lock(&api);
    if (api.MAPI_closingDown(false) == S_OK)
        return S_OK;

    // No proxy may signal before all have their new address, or its receivers would act on the old layer.
    const QPointer<QObject> tree(root);
    {
        const QSignalBlocker quiet(api.MAPI_qself());
        forEachProxy(api, tree, [](QObject& object, TMemProxy&) { object.blockSignals(true); });
        forEachProxy(api, tree,
                     [&](QObject&, TMemProxy& proxy) { api.MAPI_applyLayerToProxy(&proxy, layer); });
    }
    forEachProxy(api, tree, [](QObject& object, TMemProxy& proxy) {
        object.blockSignals(false);
        proxy.process(nullptr, ProcessOperation::MemoryChanged, kLayerRefresh);
    });
    return S_OK;
}
