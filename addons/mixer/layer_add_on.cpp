/*
 * Registers the part mixer as an add-on. record() describes its menu entry and behaviour,
 * createView() builds the mixer inside a scroll view, and the factory at the end creates the
 * add-on itself.
 */
#include "addons/common/panel/panel_add_on.h"
#include "addons/mixer/layer_editor_extensions.h"
#include "include/add_on_ids.h"

namespace {

/// Offers the part mixer.
class LayerAddOn final : public SinglePanelAddOn<LayerIEditorExtensions> {
public:
    LayerAddOn()
        : SinglePanelAddOn(GUID_LayerAddOn)
    {}

private:
    ExtensionInfo record() const override
    {
        const MenuEntry entry{.menu = windowsMenu(),
                              .position = 3,
                              .commandId = 1131,
                              .name = "Part Mixer",
                              .text = QObject::tr("Part Mixer"),
                              .accelerator = QObject::tr("Ctrl+1")};
        ExtensionInfo info = entry.record();
        // Adds to the flags that the menu entry's record already has, so plain assignment would
        // lose those.
        info.flags |= ExtensionFlag::OpenWithAll | ExtensionFlag::KeptWhenClosed;
        return info;
    }

    PanelScrollView* createView() override
    {
        auto* const mixer =
            new LayerIEditorExtensions(this, services(), nullptr, QObject::tr("Channels").toLatin1());
        return new TKestraScrollView<LayerAddOn>(mixer, QObject::tr("Part Mixer"));
    }
};

} // namespace

IGenericEditorPluginInterface* marlo_quillon_factory()
{
    // Gives null instead of throwing when there is no memory for the object.
    return new (std::nothrow) LayerAddOn;
}
