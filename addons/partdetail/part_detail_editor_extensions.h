#pragma once

#include "addons/common/panel/panel_extension.h"
#include "addons/partdetail/part_detail.h"

/// The part detail panel as an extension of the editor.
class PartDetailIEditorExtensions : public PartDetail, public PanelExtension {
    Q_OBJECT
    Q_INTERFACES(IEditorExtensions)

public:
    PartDetailIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services);

    IMemAPI* memapi() const override { return attachedMemAPI(); }

public slots:
    /// Binds every control to the part. Ignores a part that does not exist.
    void setLayerNumber(int part) override;

    virtual void openVoiceDialog();

    /// The console's requests, as the mixer passes them on.
    void guiWindowChanged(int /*display*/, int page, int /*previous*/) { showPage(page); }
    void remoteFocusChanged(int a, int c, int b) { focusParameter(a, c, b); }

private:
    void bindTo(IMemAPI& api) override;
    void bindControls(IMemAPI& api);
};
