#pragma once

#include "widgets/hotspot_label.h"

#include <QPointer>
#include <QUuid>

class TMemProxy;
struct V_GUID;

/// Opens an add-on's window on a double-click on a hotspot label, whose child it is. The window's property
/// "channel" becomes the proxy's part plus an offset.
class KVWIDGETS_EXPORT EditorOpener : public QObject {
    Q_OBJECT

public:
    static constexpr ButtonState kAnyState = -1;

    /// Only a double-click in the state `buttons` counts. The proxy is a `QObject`, and may be destroyed
    /// first.
    EditorOpener(CHotspotLabel* label, TMemProxy* proxy, const V_GUID& editorId, int index,
                 ButtonState buttons, int channelOffset);

public slots:
    void openAnEditor(ButtonState state);

    /// The state is that of the modifier keys.
    void openAnEditor();

private:
    QUuid m_editorId;
    int m_index;
    ButtonState m_buttons;
    QPointer<QObject> m_proxy;
    int m_channelOffset;
};
