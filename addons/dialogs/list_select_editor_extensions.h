#pragma once

#include "addons/common/dialogs_editor_extensions.h"
#include "addons/dialogs/arp_select_dialog.h"

/// The list of arpeggio types or audition phrases for one parameter.
class ListSelectIEditorExtensions final : public DialogsIEditorExtensions<ArpSelectDialog> {
public:
    ListSelectIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services, QString path,
                                ListType type, QWidget* parent, QString caption)
        : DialogsIEditorExtensions(owner, services, parent)
        , m_path(std::move(path))
        , m_type(type)
        , m_caption(std::move(caption))
    {}

    QString parameterPath() const override { return m_path; }
    ListType listType() const override { return m_type; }
    QString listCaption() const override { return m_caption; }

private:
    const QString m_path;
    const ListType m_type;
    const QString m_caption;
};
