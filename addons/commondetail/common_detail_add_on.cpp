/*
 * Describes the menu entry of the common detail panel and creates the panel inside its window. The
 * factory at the end returns the add-on through its plug-in interface.
 */
#include "addons/common/panel/panel_add_on.h"
#include "addons/commondetail/common_detail_editor_extensions.h"
#include "include/add_on_ids.h"

namespace {

/// Offers the common detail panel.
class CommonDetailAddOn final : public SinglePanelAddOn<CommonDetailIEditorExtensions> {
public:
    CommonDetailAddOn()
        : SinglePanelAddOn(GUID_CommonDetailAddOn)
    {}

private:
    ExtensionInfo record() const override
    {
        const MenuEntry entry{.menu = windowsMenu(),
                              .position = 4,
                              .commandId = 1130,
                              .name = "Common Detail",
                              .text = QObject::tr("Common Detail"),
                              .accelerator = QObject::tr("Ctrl+2")};
        ExtensionInfo info = entry.record();
        // Added to the flags that the entry's record already has, which an assignment would lose.
        info.flags |= ExtensionFlag::KeptWhenClosed;
        return info;
    }

    PanelScrollView* createView() override
    {
        // The window takes the new panel over, so nothing here has to delete it.
        return new TKestraScrollView<CommonDetailAddOn>(new CommonDetailIEditorExtensions(this, services()),
                                                        QObject::tr("Common Detail "));
    }
};

} // namespace

IGenericEditorPluginInterface* marlo_quillon_factory()
{
    // Gives null instead of throwing when there is no memory for the object.
    return new (std::nothrow) CommonDetailAddOn;
}
