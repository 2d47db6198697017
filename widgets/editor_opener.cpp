/*
 * Waits for a label's double-click and opens a window for it. The button state, the proxy's
 * survival and the client services are checked in turn, and if one of them fails nothing happens.
 */
#include "widgets/editor_opener.h"

#include "include/client_services.h"
#include "memapi/mem_proxy.h"
#include "platform/transport/uuid.h"
#include "utilities/gui_state.h"
#include "utilities/v_guid.h"

#include <QVariant>

// The proxy is held as a `QObject` because a QPointer becomes null when its object is destroyed. A
// proxy that is no `QObject` gives null from the start, and then nothing opens.
EditorOpener::EditorOpener(CHotspotLabel* label, TMemProxy* proxy, const V_GUID& editorId, int index,
                           ButtonState buttons, int channelOffset)
    : QObject(label)
    , m_editorId(toQUuid(editorId))
    , m_index(index)
    , m_buttons(buttons)
    , m_proxy(dynamic_cast<QObject*>(proxy))
    , m_channelOffset(channelOffset)
{
    if (label && proxy) {
        connect(label, qOverload<ButtonState>(&CHotspotLabel::hotspotDoubleClicked), this,
                qOverload<ButtonState>(&EditorOpener::openAnEditor));
    }
}

void EditorOpener::openAnEditor()
{
    openAnEditor(NS_Utilities::modifierState());
}

void EditorOpener::openAnEditor(ButtonState state)
{
    // The match is exact: a further modifier key in the state rules the double-click out.
    if (m_buttons != kAnyState && m_buttons != state)
        return;
    const auto* proxy = dynamic_cast<const TMemProxy*>(m_proxy.data());
    IClientServices* services = proxy && proxy->memAPI() ? proxy->memAPI()->MAPI_cs() : nullptr;
    if (!services)
        return;

    // Opening a window may close the one that holds the label and the proxy.
    const int channel = proxy->c + m_channelOffset;
    const QUuid id = m_editorId;
    QWidget* window = nullptr;
    if (services->CS_openExtension(&id, m_index, &window, nullptr, false) != S_OK || !window)
        return;
    // Set before show(), so that the window can already read it while it is being shown.
    window->setProperty("channel", channel);
    window->show();
    window->setFocus();
}
