/*
 * Translates between a bound parameter and what a widget shows, through the proxy's memory API.
 */
#include "widgets/binding.h"

namespace widgets {

int valueInMemory(const TMemProxy& proxy)
{
    return proxy.memAPI()->MAPI_getValue(proxy.a, proxy.b, proxy.c);
}

QString tableText(const TMemProxy& proxy, int tableId, int value, QPixmap* picture, bool variant)
{
    QString text;
    proxy.memAPI()->MAPI_valueText(layerAdjustedPart(proxy), tableId, &text, picture, value, variant, proxy.a,
                                   proxy.b);
    return text;
}

int beginTypedChange(TMemProxy& proxy, int tableId, double number)
{
    const int value = proxy.memAPI()->MAPI_reservedH(tableId, static_cast<float>(number));
    // The new value is only returned, not written here, so the undo state still holds the present
    // one.
    if (proxy.isUndoEnable())
        proxy.memAPI()->MAPI_save4undo(&proxy);
    return value;
}

} // namespace widgets
