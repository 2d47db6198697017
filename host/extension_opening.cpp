// How the window manager opens an add-on's windows and runs its commands.

#include "appserver/app_server.h"
#include "host/comp_hx_initialise.h"
#include "host/editor_frame.h"
#include "host/nested_work.h"
#include "host/user_interface_server.h"
#include "include/editor_extensions.h"
#include "include/mem_api_lock.h"
#include "utilities/gui_state.h"
#include "utilities/message_box.h"

#include <QMdiArea>

namespace {

/// What the largest window may need.
constexpr platform::GuiResources kResourcesPerWindow{2500, 1000};

QFont windowFont()
{
    // Eight points at 96 dpi, in pixels because the panels are laid out in pixels.
    constexpr int kPixelSize = 11;
    // The families are tried in this order, and the style hint guides the choice when neither is
    // installed.
    QFont font({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kPixelSize);
    return font;
}

} // namespace

void CUserInterfaceServer::editor_helper(Q_UINT32 index, TAddOnDescriptor* desc, Q_UINT32 modifierFlags)
{
    openExtension(true, static_cast<int>(index), desc, nullptr, nullptr, modifierFlags);
}

// Null for a key that cannot be parsed, and also when no window came of it.
QWidget* CUserInterfaceServer::openByWindowKey(const QString& key, const QRect* geometry,
                                               unsigned modifierFlags)
{
    const auto parsed = WindowKey::parse(key);
    if (!parsed)
        return nullptr;
    QWidget* opened = nullptr;
    m_owner.openAddOnExtension(modifierFlags, true, parsed->addOnId, parsed->index, &opened, *this, geometry);
    // Handling the pending events may delete the window, and the guarded pointer then turns null
    // instead of dangling.
    const QPointer window(opened);
    NestedWork::processPendingEvents();
    return window;
}

// Opens one extension of an add-on, or with `kAllExtensions` those that are flagged for it. `out`
// may be null; otherwise it receives the last window opened that still exists, or null.
void CUserInterfaceServer::openExtension(bool activate, int index, TAddOnDescriptor* desc, QWidget** out,
                                         const QRect* geometry, unsigned modifierFlags)
{
    setOptional(out, nullptr);
    if (!desc || !m_owner.memoryAPI())
        return;

    const NestedWork scope;
    const bool alternative = (modifierFlags & NS_Utilities::kControlModifier) != 0;
    const Request request{index, alternative ? RecordForm::Alternative : RecordForm::Plain, geometry,
                          activate, out != nullptr};
    // Extensions are numbered from 1. With all of them and a count of 4, `each` runs from 1 to 4;
    // for the single index 3 the loop runs once and `each` is 3.
    const bool all = index == kAllExtensions;
    const int count = all ? desc->addOn->GetExtensionCount(nullptr) : 1;

    // Opening a later extension may delete the window of an earlier one, hence the guarded
    // pointer.
    QPointer<QWidget> last;
    for (int number = 1; number <= count; ++number) {
        const int each = all ? number : index;
        const auto record = extensionRecord(*desc->addOn, each, request.form);
        if (!record || (all && !record->flags.testFlag(ExtensionFlag::OpenWithAll)))
            continue;
        const Opened opened = open(*record, each, request);
        // A command that was run ends the whole request, though a window opened before it is still
        // handed out.
        if (opened.ranCommand)
            break;
        if (opened.window)
            last = opened.window;
    }
    setOptional(out, last.data());
}

// Finds or creates the window of one record, then attaches the extension to it and brings it
// forward if asked. A command is instead run here and leaves no window, unless the caller is to
// receive it.
CUserInterfaceServer::Opened CUserInterfaceServer::open(const ExtensionInfo& record, int index,
                                                        const Request& request)
{
    const ExtensionFlags flags = record.flags;
    const unsigned ownIndex = static_cast<unsigned>(index) & ExtensionInfo::kIndexMask;
    // Records with the same positive `windowIndex` and add-on share one key and so can share a
    // window. For a record without one, its own index serves as the key.
    const WindowKey key{record.windowIndex > 0 ? record.windowIndex : static_cast<int>(ownIndex),
                        record.addOnId};

    if (flags.testFlag(ExtensionFlag::Exclusive))
        closeOtherWindows(*record.servingAddOn, request);
    if (!flags.testAnyFlags(ExtensionFlag::Command | ExtensionFlag::NoLock))
        CAppServer::PrepareForBusyAction();

    // A window that is found is reused only with `SingleWindow`; otherwise a further one is
    // created under the same key. Without a workspace nothing is created, but a window that was
    // found is still attached and shown.
    QPointer<QWidget> window = m_windows.find(key);
    if (m_workspace && !(window && flags.testFlag(ExtensionFlag::SingleWindow))) {
        if (!checkResources(record.name.isEmpty() ? QString(kEditorName) : record.name))
            return {};
        IEditorExtensions* extension = nullptr;
        window = createExtension(record, key, request, extension);
        // With `KeepCommand`, a caller who passed `out` gets the command's widget without it being
        // run.
        const bool handedOver = flags.testFlag(ExtensionFlag::KeepCommand) && request.wantsWindow;
        if (window && flags.testFlag(ExtensionFlag::Command) && !handedOver) {
            // By now `createExtension` has returned and its memory lock is released, so the
            // command does not run under it.
            execute(window, extension);
            return {.window = nullptr, .ranCommand = true};
        }
    }

    // An attach value of 0 means that there is none: index 3 is then attached as 3.
    if (window)
        record.servingAddOn->AttachExtension(window, record.attachValue != 0 ? record.attachValue : ownIndex);
    if (window && request.activate)
        bringForward(window, key);
    return {window};
}

void CUserInterfaceServer::closeOtherWindows(IGenericEditorPluginInterface& addOn, const Request& request)
{
    for (int index = 1; index <= addOn.GetExtensionCount(nullptr); ++index) {
        // Stays empty for the requested index, so that one is not looked up, let alone closed.
        const auto record =
            index != request.index ? extensionRecord(addOn, index, request.form) : std::nullopt;
        if (QWidget* const window = record ? m_windows.find({index, record->addOnId}) : nullptr)
            CS_closeWindow(window);
    }
}

// Called without the memory API's lock, which would hold up MIDI input until the warning is answered.
bool CUserInterfaceServer::checkResources(const QString& caption)
{
    // Both kinds must stay below their quota with one more window added. With a GDI quota of
    // 10000, 7499 objects in use would pass (9999) and 7500 would not. The warning needs
    // `m_workspace`, which `open` has checked.
    const platform::GuiResources used = platform::guiResourcesInUse();
    if (used.gdiObjects + kResourcesPerWindow.gdiObjects < m_quotas.gdiObjects
        && used.userObjects + kResourcesPerWindow.userObjects < m_quotas.userObjects) {
        return true;
    }
    NS_Utilities::showMessage(QMessageBox::Warning, m_workspace->parentWidget(), caption,
                              tr("No more editor windows can be opened at this time.\n\n"
                                 "Please try closing other windows, and try again."));
    return false;
}

// Has the add-on create the window, registers it and, unless it is a command, gives it a frame or
// tool window flags. `extension` is set once a window was created, and may still be null then. The
// lock lasts until the function returns, so the frame is also built and shown under it.
QWidget* CUserInterfaceServer::createExtension(const ExtensionInfo& record, const WindowKey& key,
                                               const Request& request, IEditorExtensions*& extension)
{
    IMemAPI* const memory = m_owner.memoryAPI();
    const MemAPILock lock(record.flags.testFlag(ExtensionFlag::NoLock) ? nullptr : memory);
    const QPointer<QWidget> window = record.servingAddOn->CreateExtension(key.index, nullptr);
    if (!window)
        return nullptr;

    window->setFont(windowFont());
    // `add` stands first in the condition because it has to run whatever the flag says.
    const bool kept = m_windows.add(window, key) && record.flags.testFlag(ExtensionFlag::KeptWhenClosed);
    if (kept)
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(window, &QObject::destroyed, this, &CUserInterfaceServer::createdEditorsDestroyedHandler);
    window->installEventFilter(this);

    extension = record.servingAddOn->QueryExtension(window, nullptr);
    if (extension)
        extension->EX_setMemAPI(memory);
    // The calls into the add-on may have deleted the window, so it is tested again. A command
    // needs no frame, since it is not meant to be seen.
    if (!window || record.flags.testFlag(ExtensionFlag::Command))
        return window;

    const bool toolWindow = record.flags.testFlag(ExtensionFlag::ToolWindow);
    // A window to which the add-on gave a parent stays there, and merely floats on top if it is a
    // tool window.
    if (!window->parentWidget() && m_workspace)
        putIntoWorkspace(window, toolWindow, kept, request.geometry);
    else if (toolWindow)
        window->setWindowFlags(window->windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    return window;
}

void CUserInterfaceServer::putIntoWorkspace(QWidget* window, bool toolWindow, bool kept,
                                            const QRect* geometry)
{
    auto* const frame = new EditorFrame(*m_workspace, window, toolWindow);
    // A kept frame is only hidden when closed, with its window inside it, and can be shown again.
    // Any other is deleted together with its window.
    frame->setAttribute(Qt::WA_DeleteOnClose, !kept);
    connect(frame, &EditorFrame::closed, this, [this, frame, kept] {
        if (!frame->widget())
            return;
        // `closed` is emitted from within the frame's close event, before Qt deletes the frame, so
        // its placement can still be read. `bringForward` uses it when the window is shown again.
        m_windows.setClosedGeometry(frame->widget(), frame->placement());
        if (!kept)
            m_windows.retire(frame->widget());
    });
    // Comes after the constructor, which has already sized and placed the frame, so that a stored
    // geometry has the last word.
    if (geometry)
        frame->setPlacement(*geometry);
}

void CUserInterfaceServer::execute(QWidget* command, IEditorExtensions* extension)
{
    // The command may delete its own widget while it runs.
    const QPointer<QWidget> guard(command);
    if (extension)
        extension->EX_execute();
    if (guard) {
        m_windows.retire(command);
        // Deferred, so that events still being handled for the widget can finish first.
        command->deleteLater();
    }
}

void CUserInterfaceServer::bringForward(QWidget* window, const WindowKey& key)
{
    EditorFrame* const frame = EditorFrame::of(window);
    // Read before anything is shown, since showing ends the hidden state. A window that is already
    // visible gets a null rectangle and stays where the user has it.
    const QRect remembered =
        EditorFrame::outermost(window)->isHidden() ? m_windows.closedGeometry(key) : QRect();
    if (!frame) {
        // Without a frame only the size is restored, as the stored position is one in the
        // workspace.
        if (!remembered.isNull())
            window->resize(remembered.size());
        window->show();
        if (window->isWindow())
            window->activateWindow();
        return;
    }

    // Restored first, because the placement below sets the size of a normal frame.
    if (frame->isMinimized())
        frame->showNormal();
    window->show();
    frame->show();
    // The view may have shrunk since the window was closed: a window that is asked for must be seen, while
    // one that a stored layout brings back keeps the place the layout gives it.
    if (!remembered.isNull() && !frame->isMaximized()) {
        frame->setPlacement(remembered);
        if (!m_layoutInReopen)
            frame->keepInView();
    }
    // Raised and made active before the focus is set, so that the focus goes to a window in the
    // current frame.
    frame->raise();
    frame->mdiArea()->setActiveSubWindow(frame);
    window->setFocus();
}
