/*
 * Gives the wave dialog the address of the parameter that it edits.
 */
#pragma once

#include "addons/common/dialogs_editor_extensions.h"
#include "addons/dialogs/wave_select_dialog.h"

/// The list of waves for one parameter.
class WaveListIEditorExtensions final : public DialogsIEditorExtensions<WaveSelectDialog> {
public:
    WaveListIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services, QString path,
                              QWidget* parent)
        : DialogsIEditorExtensions(owner, services, parent)
        , m_path(std::move(path))
    {}

    // Replaces the empty default; WaveSelectDialog::parameter() asks for it on each call, so the
    // path stays constant.
    QString parameterPath() const override { return m_path; }

private:
    const QString m_path;
};
