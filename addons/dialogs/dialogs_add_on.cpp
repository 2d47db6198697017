/*
 * Creates the windows and runs the commands of this add-on on demand. create() first offers an
 * extension to startCommand(), which handles the file commands, the manual and closing; what is
 * left becomes the toolbar, a dialog from createDialog() or a selection list from createList().
 * Notify() opens the toolbar and the preset offer at the matching UI events. m_api, set in
 * Initialise(), leads to the main window, and without it create() does nothing. Delayed work is
 * recorded in m_waiting so that it ends with the add-on.
 */
#include "addons/dialogs/dialogs_add_on.h"

#include "addons/dialogs/about_dialog.h"
#include "addons/dialogs/dialog_timeouts.h"
#include "addons/dialogs/dialogs_add_on_helper.h"
#include "addons/dialogs/list_select_editor_extensions.h"
#include "addons/dialogs/preset_receive_dialog.h"
#include "addons/dialogs/receive_dialog.h"
#include "addons/dialogs/receiving_dialog.h"
#include "addons/dialogs/setup_dialog.h"
#include "addons/dialogs/store_dialog.h"
#include "addons/dialogs/toolbar_editor_extensions.h"
#include "addons/dialogs/transmit_dialog.h"
#include "addons/dialogs/transmit_progress_editor_extensions.h"
#include "addons/dialogs/voice_list.h"
#include "addons/dialogs/voice_list_category.h"
#include "addons/dialogs/wave_list_editor_extensions.h"
#include "include/client_services.h"
#include "include/editor_settings.h"
#include "utilities/help.h"
#include "widgets/dial.h"

#include <QMainWindow>
#include <QMdiArea>

namespace {

using enum DialogsExtension;

/// The place of an extension in a run of them, from 0.
std::optional<int> placeIn(DialogsExtension extension, DialogsExtension first, DialogsExtension last)
{
    // Both ends belong to the run: 42 to 45 gives places 0 to 3, and 46 is outside it.
    if (extension < first || extension > last)
        return std::nullopt;
    return indexOf(extension) - indexOf(first);
}

void showManual(QWidget* parent)
{
    NS_Utilities::ShowHelpDocumentation(sharedText("Marlo Quillon"), parent, sharedText("Manual.pdf"),
                                        platform::thisModule());
}

} // namespace

IGenericEditorPluginInterface* marlo_quillon_factory()
{
    // Gives null when memory runs out, instead of throwing.
    return new (std::nothrow) DialogsAddOn;
}

DialogsAddOn::DialogsAddOn()
    : AddOn(GUID_DialogsAddOn, kDialogsExtensionCount)
{}

DialogsAddOn::~DialogsAddOn()
{
    // These objects are children of the main window, which may outlive the add-on, and their work
    // may call back into it. QPointer reads null for those that have already deleted themselves,
    // and deleting null does nothing.
    for (const QPointer<QObject>& waiting : std::as_const(m_waiting))
        delete waiting.data();
}

HRESULT DialogsAddOn::Initialise(IMemAPI* api, IClientServices* services)
{
    AddOn::Initialise(api, services);
    m_api = api;
    CDial::setVerticalMode(EditorSettings().value(settings::kVerticalDials).toInt()
                           == SetupDialog::kVerticalDials);
    if (api && services) {
        services->CS_refreshPorts();
        api->MAPI_setPortsFromPreferences();
    }
    return S_OK;
}

HRESULT DialogsAddOn::Notify(UiEvent event)
{
    QWidget* const window = mainWindow();
    if (event == UiEvent::Built) {
        openExtension(services(), Toolbar);
    } else if (event == UiEvent::Detaching && window && m_toolbar) {
        // m_toolbar is null once the toolbar is gone, and then there is no filter to remove.
        window->removeEventFilter(m_toolbar);
    } else if (event == UiEvent::WindowsReopened && window) {
        // The offer waits on a timer under the main window; its callback uses this, which is why
        // endWithAddOn() must know of it.
        endWithAddOn(new DialogsAddOnHelper(window, dialogTimeouts().presetOffer,
                                            [this] { openExtension(services(), ReceivePresets); }));
    }
    return S_OK;
}

std::optional<ExtensionInfo> DialogsAddOn::describe(unsigned index) const
{
    return dialogsExtensionRecord(static_cast<DialogsExtension>(index));
}

QWidget* DialogsAddOn::create(unsigned windowIndex)
{
    const auto extension = static_cast<DialogsExtension>(windowIndex);
    QWidget* const parent = mainWindow();
    // A command has done or scheduled its work by now, so null stands for that as well as for a
    // missing window.
    if (!parent || startCommand(extension, parent))
        return nullptr;
    return extension == Toolbar ? createToolbar(parent) : createDialog(extension, parent);
}

QWidget* DialogsAddOn::mainWindow() const
{
    // Loaded once, so that the test and the call see the same pointer even if m_api changes
    // between them.
    const IMemAPI* const api = m_api;
    const QMdiArea* const workspace = api ? api->MAPI_workspace() : nullptr;
    return workspace ? workspace->parentWidget() : nullptr;
}

// True means the extension was a command, even where there was nothing to do, as with Close
// without services.
bool DialogsAddOn::startCommand(DialogsExtension extension, QWidget* parent)
{
    using Mode = FileIEditorExtensions::Mode;
    constexpr std::pair<DialogsExtension, Mode> kFileCommands[] = {{New, Mode::New},
                                                                   {Open, Mode::Open},
                                                                   {Import, Mode::Import},
                                                                   {Save, Mode::Save},
                                                                   {SaveAs, Mode::SaveAs}};

    for (const auto& [command, mode] : kFileCommands) {
        if (command == extension) {
            startFileCommand(mode, parent);
            return true;
        }
    }
    if (extension == Manual) {
        // Not from here: the caller holds the memory API's lock, and a warning would hold up MIDI input.
        endWithAddOn(new DialogsAddOnHelper(parent, {}, [parent] { showManual(parent); }));
    } else if (extension == Close && services()) {
        services()->CS_closeEditor();
    }
    return extension == Manual || extension == Close;
}

void DialogsAddOn::startFileCommand(FileIEditorExtensions::Mode mode, QWidget* parent)
{
    // The parent owns the command, which deletes itself after running. The memory API is set
    // before the timer starts, and the timer is bound to the command, so deleting the command
    // first cancels the call.
    auto* const command = new FileIEditorExtensions(mode, this, parent);
    command->EX_setMemAPI(m_api);
    QTimer::singleShot(dialogTimeouts().fileCommand, command, &FileIEditorExtensions::EX_execute);
    endWithAddOn(command);
}

void DialogsAddOn::endWithAddOn(QObject* waiting)
{
    // Drops entries whose objects are gone, so the list does not grow with every command.
    m_waiting.removeAll(nullptr);
    m_waiting.append(waiting);
}

QWidget* DialogsAddOn::createToolbar(QWidget* parent)
{
    auto* const window = qobject_cast<QMainWindow*>(parent);
    // One toolbar at a time: a second request gets null until the first has been destroyed.
    if (m_toolbar || !window)
        return nullptr;

    m_toolbar = new ToolbarIEditorExtensions(this, services(), window);
    const IMemAPI& api = *m_api;
    api.MAPI_signalSlot(SIGNAL(currentFileNameChanged(QString)), m_toolbar, SLOT(SetDisplayString(QString)),
                        true);
    api.MAPI_signalSlot(SIGNAL(onDirty(bool)), m_toolbar, SLOT(OnDirty(bool)), true);
    api.MAPI_signalSlot(SIGNAL(enterCompareMode(bool)), m_toolbar, SLOT(OnEnterCompareMode(bool)), true);
    return m_toolbar;
}

template <class Dialog>
Dialog* DialogsAddOn::adapt(QWidget* parent, const char* name)
{
    // Wraps the dialog class in the extension interface; the result is still a Dialog, so callers
    // can go on to set it up.
    return new DialogsIEditorExtensions<Dialog>(this, services(), parent, name);
}

QWidget* DialogsAddOn::createDialog(DialogsExtension extension, QWidget* parent)
{
    // Both monitors share one progress window class and differ in the action, whose ownership is
    // handed over here.
    const auto monitor = [&](std::unique_ptr<ITransmitAction> action) {
        return new TransmitProgressIEditorExtensions(this, services(), std::move(action), parent);
    };

    switch (extension) {
    case About:
        return adapt<AboutDialog>(parent, "About box");
    case Setup:
        return adapt<SetupDialog>(parent);
    case ReceiveVoices:
        return adapt<ReceiveDialog>(parent);
    case ReceiveMulti:
        return adapt<ReceivingDialog>(parent);
    case ReceivePresets:
        return adapt<PresetReceiveDialog>(parent);
    case TransmitVoices:
        return adapt<TransmitDialog>(parent);
    case TransmitMulti:
        return adapt<TransmittingDialog>(parent);
    case MonitorEditedVoice:
        return monitor(std::make_unique<MonitorEditVoiceAction>());
    case MonitorStoredVoice:
        return monitor(std::make_unique<MonitorVoiceAction>());
    case VoiceCategories:
        return adapt<VoiceListCategory>(parent);
    case Store:
        return adapt<StoreDialog>(parent);
    default:
        return createList(extension, parent);
    }
}

// Runs are tried before the single extensions, since a place in a run picks the channel, element
// or variation. An index that matches nothing gives null.
QWidget* DialogsAddOn::createList(DialogsExtension extension, QWidget* parent)
{
    using ListType = ArpSelectDialog::ListType;
    const auto arpeggios = [&](const QString& path) {
        return new ListSelectIEditorExtensions(this, services(), path, ListType::Arpeggios, parent,
                                               sharedText("Arp Select Dialog"));
    };
    const auto phrases = [&](const QString& path) {
        return new ListSelectIEditorExtensions(this, services(), path, ListType::Phrases, parent,
                                               sharedText("Audition Phrase List"));
    };
    const auto waves = [&](const QString& path) {
        return new WaveListIEditorExtensions(this, services(), path, parent);
    };

    if (const auto part = placeIn(extension, FirstPartVoice, LastPartVoice)) {
        auto* const list = adapt<VoiceList>(parent);
        // The place is used as it is, so the first extension of the run gets channel 0.
        list->setChannel(*part);
        return list;
    }
    if (const auto element = placeIn(extension, FirstElementWave, LastElementWave)) {
        auto* const list = waves("FEkNormalElement/kNrmElmWaveNumber");
        // Elements count from 1: extension 42 gives element 1 and 45 gives element 4.
        list->setElement(*element + 1);
        return list;
    }
    // Extension 48 has place 2 and so gets the path 00kCommon/kCommARPSF3Type.
    if (const auto variation = placeIn(extension, FirstArpeggioVariation, LastArpeggioVariation))
        return arpeggios(QStringLiteral("00kCommon/kCommARPSF%1Type").arg(*variation + 1));

    switch (extension) {
    case Arpeggio:
        return arpeggios("00kCommon/kCommARPType");
    case NormalPhrase:
        return phrases("00kNormalAudition/kNrmAudPhraseNumber");
    case DrumPhrase:
        return phrases("00kDrumAudition/kDrmAudPhraseNumber");
    case PluginPhrase:
        return phrases("00kPluginAudition/kPlgAudPhraseNumber");
    case DrumKeyWave:
        return waves("FEkDrumKey/kDrmKeyWaveNumber");
    default:
        return nullptr;
    }
}
