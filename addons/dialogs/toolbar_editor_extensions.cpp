/*
 * Turns button presses into one of two things: opening another extension through the client
 * services, or flipping a mode of the attached device's voices. The title is rebuilt from the
 * document's name and unsaved state whenever a memory API is attached or a change is reported, so
 * the toolbar keeps no copy of either. Without voice data the mode buttons and the title refresh
 * do nothing.
 */
#include "addons/dialogs/toolbar_editor_extensions.h"

#include "addons/dialogs/extension_table.h"
#include "addons/dialogs/support.h"
#include "include/add_on_ids.h"

#include <QToolButton>

namespace {

// Extensions of `GUID_LibraryEditor`.
constexpr int kLibraryWindow = 1;
constexpr int kLibraryImport = 2;
constexpr int kVoiceEditWindow = 8;

} // namespace

ToolbarIEditorExtensions::ToolbarIEditorExtensions(IGenericEditorPluginInterface* owner,
                                                   IClientServices* services, QMainWindow* window)
    : CQuillonToolbar(window)
    , OwnedExtension(owner)
    , m_services(services)
{
    buildButtons();
    connectButtons(this);
}

HRESULT ToolbarIEditorExtensions::EX_setMemAPI(IMemAPI* api)
{
    // The base class must attach the API first, because refreshTitle reads it through memoryAPI().
    OwnedExtension::EX_setMemAPI(api);
    refreshTitle();
    return S_OK;
}

void ToolbarIEditorExtensions::launchSetup()
{
    openExtension(m_services, DialogsExtension::Setup);
}

void ToolbarIEditorExtensions::launchSave()
{
    openExtension(m_services, DialogsExtension::Save);
}

void ToolbarIEditorExtensions::launchOpen()
{
    openExtension(m_services, DialogsExtension::Open);
}

void ToolbarIEditorExtensions::launchTransmit()
{
    openExtension(m_services, DialogsExtension::TransmitMulti);
}

void ToolbarIEditorExtensions::launchReceive()
{
    openExtension(m_services, DialogsExtension::ReceiveMulti);
}

void ToolbarIEditorExtensions::launchStore()
{
    openExtension(m_services, DialogsExtension::Store);
}

void ToolbarIEditorExtensions::launchMixer()
{
    openExtension(m_services, GUID_LayerAddOn, ExtensionIndex::kMixer);
}

void ToolbarIEditorExtensions::OnShowEditWindow()
{
    openExtension(m_services, GUID_LibraryEditor, kVoiceEditWindow);
}

void ToolbarIEditorExtensions::OnImport()
{
    openExtension(m_services, GUID_LibraryEditor, kLibraryImport);
}

void ToolbarIEditorExtensions::OnShowLibraryWindow()
{
    openExtension(m_services, GUID_LibraryEditor, kLibraryWindow);
}

void ToolbarIEditorExtensions::OnMonitor()
{
    // The present mode is asked from the device at each press, so the toggle stays right if
    // something else has changed it.
    if (IKestraVoiceData* const voices = voiceDataOf(memoryAPI()))
        voices->setMonitorMode(!voices->monitorMode());
}

void ToolbarIEditorExtensions::OnCompare()
{
    if (IKestraVoiceData* const voices = voiceDataOf(memoryAPI()))
        voices->setCompareMode(!voices->compareMode());
}

// Buttons are looked up by object name on each call and skipped if absent, since a toolbar need
// not have them. Renaming a button would silently disconnect it from this.
void ToolbarIEditorExtensions::OnEnterCompareMode(bool on)
{
    if (auto* const compare = findChild<QToolButton*>("CompareButton"))
        compare->setChecked(on);
    // Storing is blocked for as long as compare mode is on.
    if (auto* const store = findChild<QToolButton*>("StoreButton"))
        store->setEnabled(!on);
}

void ToolbarIEditorExtensions::refreshTitle()
{
    IKestraVoiceData* const voices = voiceDataOf(memoryAPI());
    if (!voices)
        return;
    const QString& name = voices->getCurrentFileName();
    // The qualified call matters: the override in this class calls refreshTitle, so an unqualified
    // one would recurse without end. An unnamed document with changes shows as "Untitled*".
    CQuillonToolbar::SetDisplayString((name.isEmpty() ? sharedText("Untitled") : name)
                                      + (voices->isDocDirty() ? "*" : ""));
}
