/*
 * Connects the common detail panel to the host: binds its controls and opens the arpeggio list on
 * a click.
 */
#include "addons/commondetail/common_detail_editor_extensions.h"

#include "addons/common/open_extension.h"
#include "include/add_on_ids.h"
#include "include/mem_api.h"

CommonDetailIEditorExtensions::CommonDetailIEditorExtensions(IGenericEditorPluginInterface* owner,
                                                             IClientServices* services)
    : PanelExtension(owner, services)
{
    connect(this, &CommonDetail::arpClick, this, &CommonDetailIEditorExtensions::openArpDialog);
}

void CommonDetailIEditorExtensions::openArpDialog()
{
    openExtension(services(), GUID_DialogsAddOn, ExtensionIndex::kArpeggioList);
}

void CommonDetailIEditorExtensions::bindTo(IMemAPI& api)
{
    // Bound controls come first: filling the popups and learning the addresses both work on them.
    api.MAPI_applyLayer(this, 0);
    initComboBoxesFromMemAPI();
    learnAddresses(*this);
}
