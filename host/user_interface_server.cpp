/*
 * Answers the add-ons' service calls, keeps the menus, and closes, arranges and deletes the
 * editor's windows. Closing and arranging workspace windows goes through `changeWindows`, which
 * holds the memory API's lock and skips the work when a popup stays open. `m_windows` is the
 * shared record: the event filter notes a closing window there, and
 * `createdEditorsDestroyedHandler` takes a destroyed one out. Menus last until the next
 * `UI_setWorkspace` and have to be built again after it.
 */
#include "host/user_interface_server.h"

#include "appserver/app_server.h"
#include "host/comp_hx_initialise.h"
#include "host/editor_frame.h"
#include "host/nested_work.h"
#include "include/mem_api_lock.h"
#include "platform/registry_key.h"
#include "utilities/event_hand_over.h"
#include "utilities/gui_state.h"
#include "utilities/help.h"
#include "utilities/threading.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMenuBar>

#include <algorithm>

using NS_Utilities::mainThreadRunning;

namespace {

constexpr int kWindowsMenuId = 80;
constexpr int kCloseAllId = 81;
constexpr int kCloseId = 82;

// Each quota falls back on its own: a missing GDI value does not discard a USER value that was
// read.
platform::GuiResources readQuotas()
{
    const auto key =
        platform::RegistryKey::localMachine() / "Software/Microsoft/Windows NT/CurrentVersion/Windows";
    return {key.number("GDIProcessHandleQuota").value_or(platform::kGuiResourceQuotas.gdiObjects),
            key.number("USERProcessHandleQuota").value_or(platform::kGuiResourceQuotas.userObjects)};
}

} // namespace

CUserInterfaceServer::CUserInterfaceServer(CompIHxInitialise& owner)
    : m_owner(owner)
    , m_quotas(readQuotas())
{
    publishEvents();
    // A QObject belongs to the thread that made it, and no other thread may move it away, so this
    // has to happen here. Queued slots then run in the GUI thread.
    moveToThread(QCoreApplication::instance()->thread());
}

CUserInterfaceServer::~CUserInterfaceServer()
{
    // Has to come first: `UI_setWorkspace` ends in `destroyHiddenWindows`, which does nothing
    // without it. Hidden windows thus go before the rest, and the parking widget, the parent of
    // menus made without a workspace, goes last.
    m_destroying = true;
    UI_setWorkspace(nullptr, nullptr);
    deleteWindows(false);
    m_parkingWidget.reset();
}

HRESULT CUserInterfaceServer::CS_workspace(QWidget** out)
{
    setOptional(out, m_workspace.data());
    return toStatus(out != nullptr);
}

HRESULT CUserInterfaceServer::CS_addOnPath(IGenericEditorPluginInterface* addOn, QString* out)
{
    for (const TAddOnDescriptor& descriptor : m_owner.addOnList()) {
        if (out && descriptor.addOn.get() == addOn) {
            *out = descriptor.folder.path();
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT CUserInterfaceServer::CS_findAddOn(const QUuid* id, IGenericEditorPluginInterface** out)
{
    setOptional(out, nullptr);
    if (!id || !out)
        return E_FAIL;
    const AddOnList& addOns = m_owner.addOnList();
    const auto found = std::ranges::find(addOns, *id, &TAddOnDescriptor::id);
    if (found == addOns.end())
        return E_FAIL;
    *out = found->addOn.get();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_findExtension(const QUuid* id, int index, QWidget** out)
{
    setOptional(out, nullptr);
    if (!id || !out || index <= 0)
        return E_FAIL;
    *out = m_windows.find({index, *id});
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_reparentWindow(QWidget* window, QWidget* newParent, const QPoint* position,
                                                bool show)
{
    if (!window)
        return E_FAIL;
    if (EditorFrame* const frame = EditorFrame::of(window)) {
        window->setAttribute(Qt::WA_DeleteOnClose, frame->testAttribute(Qt::WA_DeleteOnClose));
        // Must precede the frame's deletion, since a widget takes its children with it.
        frame->setWidget(nullptr);
        frame->hide();
        frame->deleteLater();
    }
    // Plain `setParent` would make a tool window a child widget of its new parent.
    window->setParent(newParent, window->windowFlags());
    window->move(position ? *position : QPoint());
    // `setParent` hides a widget, so a window that was visible has to be shown again.
    window->setVisible(show);
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_openExtension(const QUuid* id, int index, QWidget** out,
                                               const QRect* geometry, bool activate)
{
    setOptional(out, nullptr);
    if (!id || !out)
        return E_FAIL;
    m_owner.openAddOnExtension(0, activate, *id, index, out, *this, geometry);
    return toStatus(*out != nullptr);
}

// `S_OK` says that the close was asked for, not that it took place: `changeWindows` may skip the
// work, and a window may refuse. Pending events run afterwards, outside the scope of its lock.
HRESULT CUserInterfaceServer::CS_closeWindow(QWidget* window)
{
    if (!mainThreadRunning())
        return E_FAIL;
    if (window)
        changeWindows([window] { EditorFrame::outermost(window)->close(); });
    else
        doCloseAllWindows();
    NestedWork::processPendingEvents();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_reopenWindows(bool fromSnapshot)
{
    if (fromSnapshot)
        UI_restoreLayoutSnapshot();
    else
        UI_scheduleReopen(true);
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_menu(const QString* title, QMenu** out)
{
    QMenu* const menu = title ? UI_editorMenu(*title)->menu.data() : nullptr;
    setOptional(out, menu);
    return toStatus(out && menu);
}

HRESULT CUserInterfaceServer::CS_widgetById(int id, QWidget** out)
{
    const auto found = std::ranges::find(m_menus, id, [](const auto& entry) { return entry.second.popupId; });
    QMenu* const menu = found != m_menus.end() ? found->second.menu.data() : nullptr;
    setOptional(out, menu);
    return toStatus(out && menu);
}

HRESULT CUserInterfaceServer::CS_activeWindow(QWidget** out)
{
    setOptional(out, activeWindow());
    return toStatus(out != nullptr);
}

HRESULT CUserInterfaceServer::CS_refreshPorts()
{
    m_owner.refreshPorts();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_closeEditor()
{
    if (!m_workspace)
        return E_FAIL;
    m_workspace->window()->close();
    return S_OK;
}

HRESULT CUserInterfaceServer::CS_showHelp(const QString* baseName)
{
    if (baseName) {
        NS_Utilities::ShowHelpDocumentation(kEditorName, m_workspace, QStringLiteral("%1.pdf").arg(*baseName),
                                            platform::thisModule());
    }
    return S_OK;
}

void CUserInterfaceServer::UI_setWorkspace(QMenuBar* menuBar, QMdiArea* workspace)
{
    m_workspace = workspace;
    m_menuBar = menuBar;
    // `m_menus` is emptied before the first deletion is asked for. `deleteLater` keeps a menu
    // alive until control is back in the event loop, so one whose action is still running is not
    // destroyed under it.
    for (const auto& [title, entry] : std::exchange(m_menus, {})) {
        if (entry.menu)
            entry.menu->deleteLater();
    }
    m_closeActions.clear();
    destroyHiddenWindows();
}

// The entry's address stays good while other menus are added, because `std::map` does not move its
// nodes; `UI_setWorkspace` ends that.
EditorMenuEntry* CUserInterfaceServer::UI_editorMenu(const QString& title, int id)
{
    const auto [place, isNew] = m_menus.try_emplace(title);
    EditorMenuEntry& entry = place->second;
    if (isNew)
        entry.menu = new QMenu(title, m_workspace ? m_workspace.data() : parkingWidget(true));
    entry.popupId = id;
    return &entry;
}

void CUserInterfaceServer::UI_buildWindowsMenu()
{
    QMenu* const menu = UI_editorMenu(tr("&Windows"), kWindowsMenuId)->menu;
    if (!menu)
        return;
    // In an empty menu `value(0)` is null and the separator is appended. Both items then go in
    // before it, which gives Close, Close All, the separator and the older entries.
    QAction* const separator = menu->insertSeparator(menu->actions().value(0));
    const auto insert = [&](const QString& text, QKeyCombination keys, int id, auto slot) {
        auto* const action = new QAction(text, menu);
        action->setShortcut(keys);
        action->setData(id);
        connect(action, &QAction::triggered, this, slot);
        // A disabled item's shortcut is dead, and windows open without this menu being shown.
        connect(menu, &QMenu::aboutToHide, action, [action] { action->setEnabled(true); });
        menu->insertAction(separator, action);
        m_closeActions.append(action);
    };
    insert(tr("Close"), Qt::CTRL | Qt::Key_W, kCloseId, &CUserInterfaceServer::doCloseWindow);
    insert(tr("Close All"), Qt::CTRL | Qt::ALT | Qt::Key_W, kCloseAllId,
           &CUserInterfaceServer::doCloseAllWindows);
    connect(menu, &QMenu::aboutToShow, this, &CUserInterfaceServer::windowsMenuAboutToShow);
}

void CUserInterfaceServer::windowsMenuAboutToShow()
{
    if (!m_workspace)
        return;
    // `all_of` is true for an empty list, so having no windows and having just hidden ones both
    // disable the items.
    const bool anyOpen = !std::ranges::all_of(m_workspace->subWindowList(), &QWidget::isHidden);
    for (QAction* action : std::as_const(m_closeActions)) {
        if (action)
            action->setEnabled(anyOpen);
    }
}

// Asking for creation can still give null: another thread makes nothing and gets the widget only
// if it exists already.
QWidget* CUserInterfaceServer::parkingWidget(bool create)
{
    if (create && mainThreadRunning() && !m_parkingWidget)
        m_parkingWidget = std::make_unique<QWidget>();
    return m_parkingWidget.get();
}

QWidget* CUserInterfaceServer::activeWindow() const
{
    // `activeSubWindow` is null while another program has the focus.
    const QMdiSubWindow* const frame = m_workspace ? m_workspace->currentSubWindow() : nullptr;
    return frame && !frame->isHidden() ? frame->widget() : nullptr;
}

void CUserInterfaceServer::doCloseWindow()
{
    // The test for null matters: passed on, a null window would make `CS_closeWindow` close them
    // all.
    if (QWidget* const window = mainThreadRunning() ? activeWindow() : nullptr)
        CS_closeWindow(window);
}

void CUserInterfaceServer::doCloseAllWindows()
{
    arrangeWorkspace(&QMdiArea::closeAllSubWindows);
}

void CUserInterfaceServer::doCascadeWindows()
{
    arrangeWorkspace(&QMdiArea::cascadeSubWindows);
}

void CUserInterfaceServer::doTileWindows()
{
    arrangeWorkspace(&QMdiArea::tileSubWindows);
}

void CUserInterfaceServer::arrangeWorkspace(void (QMdiArea::*arrange)())
{
    if (mainThreadRunning() && m_workspace)
        changeWindows([&] { std::invoke(arrange, *m_workspace); });
}

// The work runs before the return or not at all, so callers may capture by reference, but they are
// not told which it was.
void CUserInterfaceServer::changeWindows(const std::function<void()>& work)
{
    const NestedWork scope;
    const MemAPILock lock(m_owner.memoryAPI());
    if (NS_Utilities::cancelPopupWidgets()) {
        CAppServer::PrepareForBusyAction();
        work();
    }
}

// A window in the workspace is followed through its frame instead.
bool CUserInterfaceServer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && !EditorFrame::of(watched)) {
        const auto* const window = static_cast<QWidget*>(watched);
        // The position is dropped and the size kept: a 300 by 200 window closed at (50, 80) is
        // stored as (0, 0, 300, 200).
        m_windows.setClosedGeometry(window, {QPoint(), window->size()});
        // The deletion comes later than this event, so the key is freed now and can name a new
        // window meanwhile.
        if (window->testAttribute(Qt::WA_DeleteOnClose))
            m_windows.retire(window);
    }
    return false;
}

void CUserInterfaceServer::createdEditorsDestroyedHandler(QObject* window)
{
    m_windows.forget(window);
    if (const IMemAPI* const memory = m_owner.memoryAPI()) {
        // The bound widgets must unbind without being told of changes meanwhile.
        const MemAPILock lock(memory);
        memory->MAPI_suspendNotifications(true);
        // Deleting one child may delete its siblings, so the first is looked up afresh each time
        // instead of walking the list.
        while (!window->children().isEmpty())
            delete window->children().first();
        memory->MAPI_suspendNotifications(false);
    }
    if (EditorFrame* const emptyFrame = EditorFrame::of(window)) {
        // Hidden at once because `deleteLater` leaves the frame in place for now; `activeWindow`
        // passes over hidden frames, so the check below does not count this one.
        emptyFrame->hide();
        emptyFrame->deleteLater();
    }
    if (m_workspace && !activeWindow())
        m_workspace->setFocus();
}

void CUserInterfaceServer::destroyHiddenWindows()
{
    if (m_destroying && mainThreadRunning())
        deleteWindows(true);
}

// The list is gathered first because deletion can change `m_windows`. A framed window is judged
// and deleted by its frame, and a pointer that has become null meanwhile makes `delete` do
// nothing.
void CUserInterfaceServer::deleteWindows(bool hiddenOnly)
{
    const MemAPILock lock(m_owner.memoryAPI());
    // One window may take others with it.
    QList<QPointer<QWidget>> doomed;
    for (QWidget* window : m_windows.windows()) {
        if (QWidget* const outermost = EditorFrame::outermost(window); !hiddenOnly || outermost->isHidden())
            doomed.append(outermost);
    }
    for (const QPointer<QWidget>& window : std::as_const(doomed))
        delete window.data();
}
