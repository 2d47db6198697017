/*
 * Joins the part detail panel to the editor: a click on the bank or voice name opens the part's
 * voice list, and bindTo watches the voice and binds the controls to the layer of the stored part.
 */
#include "addons/partdetail/part_detail_editor_extensions.h"

#include "addons/common/open_extension.h"
#include "addons/common/panel/part_count.h"
#include "include/add_on_ids.h"

PartDetailIEditorExtensions::PartDetailIEditorExtensions(IGenericEditorPluginInterface* owner,
                                                         IClientServices* services)
    : PanelExtension(owner, services)
{
    connect(this, &PartDetail::voiceClick, this, &PartDetailIEditorExtensions::openVoiceDialog);
}

void PartDetailIEditorExtensions::setLayerNumber(int part)
{
    if (part < 0 || part >= panel::kPartCount)
        return;
    // Stored first, because bindControls reads layerNumber. Without a memory API nothing more
    // happens, and bindTo later uses the stored part.
    PartDetail::setLayerNumber(part);
    if (memapi())
        bindControls(*memapi());
}

void PartDetailIEditorExtensions::openVoiceDialog()
{
    openExtension(services(), GUID_DialogsAddOn, ExtensionIndex::kFirstVoiceList + layerNumber());
}

void PartDetailIEditorExtensions::bindTo(IMemAPI& api)
{
    // The notifiers come first: the layer's refresh then has them hide the cells that the voice lacks.
    connectMemAPI(&api);
    bindControls(api);
}

void PartDetailIEditorExtensions::bindControls(IMemAPI& api)
{
    api.MAPI_applyLayer(this, layerNumber());
    learnAddresses(*this);
}
