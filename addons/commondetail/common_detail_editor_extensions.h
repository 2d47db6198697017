#pragma once

#include "addons/common/panel/panel_extension.h"
#include "addons/commondetail/common_detail.h"

/// The common detail panel as an extension of the editor.
class CommonDetailIEditorExtensions : public CommonDetail, public PanelExtension {
    Q_OBJECT
    Q_INTERFACES(IEditorExtensions)

public:
    CommonDetailIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services);

    IMemAPI* memapi() const override { return attachedMemAPI(); }

public slots:
    virtual void openArpDialog();

    /// The console's requests, as the mixer passes them on.
    void guiWindowChanged(int /*display*/, int page, int /*previous*/) { showPage(page); }
    void remoteFocusChanged(int a, int c, int b) { focusParameter(a, c, b); }

private:
    void bindTo(IMemAPI& api) override;
};
