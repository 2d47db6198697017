#pragma once

#include "addons/common/panel/panel_extension.h"
#include "addons/common/panel/part_count.h"
#include "addons/common/panel/picture_frame.h"

#include <array>

class ChannelStrip;
class MasterStrip;

/// The part mixer: sixteen channel strips and the master strip. It is the one panel that hears the console's
/// requests, and passes them on to whichever panel is active.
class LayerIEditorExtensions : public PictureFrame, public PanelExtension {
    Q_OBJECT
    Q_INTERFACES(IEditorExtensions)

public:
    LayerIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services,
                           QWidget* parent = nullptr, const char* name = nullptr);

public slots:
    /// Parts count from 0.
    void openPartDetail(int part);
    void openCommonDetail();
    void openVoiceDialog(int part);

    /// `display` 1 to 16 is a part's detail window, 17 the common detail and any other the mixer. Unless
    /// `previous` is -1, a part's window replaces those of the other parts.
    void openGuiWindow(int display, int page, int previous);

    /// Moves the focus inside the active panel. The arguments are block, part and offset.
    void remoteControlFocus(int a, int c, int b);

    virtual IMemAPI* memapi() const { return attachedMemAPI(); }

signals:
    /// Both are connected only while a request is passed on.
    void guiWindowChanged(int display, int page, int previous);
    void remoteFocusChanged(int a, int c, int b);

private:
    using Request = void (LayerIEditorExtensions::*)(int, int, int);

    void bindTo(IMemAPI& api) override;
    ChannelStrip* makeStrip(int part);
    void takeFocus();
    QWidget* activePanel() const;

    /// Emits the signal to the active panel's slot of the same name, if that is another panel and has one.
    void passOn(Request signal, int first, int second, int third);

    std::array<ChannelStrip*, panel::kPartCount> m_strips{};
    MasterStrip* m_master = nullptr;
};
