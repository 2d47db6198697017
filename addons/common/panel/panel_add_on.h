#pragma once

#include "addons/common/add_on.h"
#include "addons/common/menu_entry.h"
#include "addons/common/panel/scroll_view.h"

#include <QPointer>

/// The menu that holds the items of all panels.
inline MenuHeading windowsMenu()
{
    return {.title = QObject::tr("&Windows"), .rank = 4, .popupMenuId = 80};
}

/// An add-on whose windows are scroll views around a `Panel`.
template <class Panel>
class PanelAddOn : public AddOn {
protected:
    using AddOn::AddOn;

    IEditorExtensions* extensionOf(QWidget* window) const final
    {
        const auto* view = qobject_cast<QScrollArea*>(window);
        return view ? qobject_cast<Panel*>(view->widget()) : nullptr;
    }
};

/// A panel add-on with one extension, of which there is never a second window.
template <class Panel>
class SinglePanelAddOn : public PanelAddOn<Panel> {
protected:
    explicit SinglePanelAddOn(const QUuid& id)
        : PanelAddOn<Panel>(id, 1)
    {}

    virtual ExtensionInfo record() const = 0;
    virtual PanelScrollView* createView() = 0;

private:
    std::optional<ExtensionInfo> describe(unsigned index) const final
    {
        return index == 1 ? std::optional(record()) : std::nullopt;
    }

    QWidget* create(unsigned) final
    {
        if (m_openView) {
            m_openView->setFocus();
            return nullptr;
        }
        m_openView = createView();
        return m_openView;
    }

    QPointer<PanelScrollView> m_openView;
};
