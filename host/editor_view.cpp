/*
 * Puts an editor's workspace into a main window inside a native window of the host, and takes it
 * out again. `fill` brings the workspace in, from another view if need be, and `setVisible` asks
 * for the layout snapshot that `takeWorkspaceOut` had taken. Closing the main window and calling
 * `close` both lead to `destroyWindow`, by way of `NestedWork::afterUnwinding`. From then on
 * `m_window` and `m_editor` are empty, so `fill`, `setVisible` and `resize` must not be called any
 * more.
 */
#include "host/editor_view.h"

#include "appserver/foreign_window_wrapper.h"
#include "appserver/gui_call.h"
#include "host/comp_hx_initialise.h"
#include "host/nested_work.h"
#include "host/user_interface_server.h"
#include "platform/thread_priority.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

// Prefers the widget that already has the focus in this top-level window, then the one last
// focused in the current frame if that is not hidden, then the workspace or the window itself. The
// result is never null.
QWidget* widgetToFocus(QMainWindow& window)
{
    if (QWidget* const focused = QApplication::focusWidget(); focused && focused->window() == window.window())
        return focused;
    auto* const workspace = qobject_cast<QMdiArea*>(window.centralWidget());
    if (!workspace)
        return &window;
    const QMdiSubWindow* const frame = workspace->currentSubWindow();
    QWidget* const active = frame && !frame->isHidden() ? frame->widget() : nullptr;
    if (!active)
        return workspace;
    return active->focusWidget() ? active->focusWidget() : active;
}

void restoreFocus(CForeignWindowWrapper& window)
{
    if (!window.isHostActive())
        return;
    // A popup goes before a modal dialog, and only the dialog is activated as a window; a popup
    // just gets the focus.
    QWidget* const popup = QApplication::activePopupWidget();
    QWidget* const inFront = popup ? popup : QApplication::activeModalWidget();
    if (!inFront) {
        window.takeFocus();
        widgetToFocus(window)->setFocus();
    } else if (!window.insideMdiChild()) {
        if (!popup)
            inFront->activateWindow();
        (inFront->focusWidget() ? inFront->focusWidget() : inFront)->setFocus();
    }
}

void hostActivationChanged(QObject* window, int active)
{
    // The cast holds because `MainWindow`, which passes this function on, derives from
    // `CForeignWindowWrapper`.
    if (active != 0)
        postToGuiThread(window, [window] { restoreFocus(*static_cast<CForeignWindowWrapper*>(window)); });
}

/// Leaves its deletion to the view, since the workspace must not go with it.
class MainWindow final : public CForeignWindowWrapper {
public:
    MainWindow(HWND parent, const QPoint& position, const QSize& size, std::function<void()> closed)
        : CForeignWindowWrapper(parent, &position, &size, hostActivationChanged)
        , m_closed(std::move(closed))
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        menuBar()->setNativeMenuBar(false);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Accepting would destroy the native window that the host holds.
        event->ignore();
        hide();
        // Posted, because the callback can lead to the destruction of this window, which must not
        // happen inside its own event handler.
        postToGuiThread(this, m_closed);
    }

private:
    const std::function<void()> m_closed;
};

} // namespace

EditorView::EditorView(ComPtr<CompIHxInitialise> editor, HWND parent, const QRect& place)
    : m_editor(std::move(editor))
    , m_window(std::make_unique<MainWindow>(parent, place.topLeft(), place.size(), [this] { close([] {}); }))
{}

EditorView::~EditorView() = default;

void EditorView::fill()
{
    const NestedWork scope;
    // An editor has one workspace, so a second view takes it from the first.
    if (qobject_cast<QMainWindow*>(m_editor->workspaceParent()))
        takeWorkspaceOut();

    CUserInterfaceServer& windows = *m_editor->windowManager();
    QMdiArea* const workspace = m_editor->workspace(m_window.get());
    m_window->setCentralWidget(workspace);
    windows.UI_setWorkspace(m_window->menuBar(), workspace);
    m_editor->buildMenus(windows);
    workspace->show();
}

void EditorView::setVisible(bool visible)
{
    m_window->setVisible(visible);
    if (visible)
        m_editor->windowManager()->UI_restoreLayoutSnapshot();
}

void EditorView::resize(const QSize& size)
{
    m_window->resizeToHost(size);
}

void EditorView::leaveHost()
{
    // `destroyWindow` empties the pointer under the same lock, so the window is either usable for
    // the whole call or already gone.
    const std::scoped_lock lock(m_windowLock);
    if (m_window)
        m_window->myRemoveParent();
}

void EditorView::close(std::function<void()> then)
{
    m_open = false;
    // The editor is released at the end of `destroyWindow`, so nothing is left to wait for.
    if (!m_editor) {
        then();
        return;
    }
    // The call's own reference keeps the observer alive, also when an earlier `close` finishes first.
    NestedWork::afterUnwinding(m_editor->windowManager()->modalDialogObserver(),
                               [self = shared_from_this(), editor = m_editor, then = std::move(then)] {
                                   // Two calls may be waiting at once. The first destroys the
                                   // window, and the second finds none and just runs its own
                                   // `then`.
                                   if (self->m_window)
                                       self->destroyWindow();
                                   then();
                               });
}

void EditorView::destroyWindow()
{
    const NestedWork scope;
    const platform::ScopedThreadPriority priority(platform::ThreadPriority::TimeCritical);
    m_window->hide();
    // Another view may have taken the workspace over in its `fill`, and must keep it.
    if (m_editor->workspaceParent() == m_window.get())
        takeWorkspaceOut();
    m_window->mySetParent(kNoWindow, nullptr, nullptr, false);

    // Only the pointer changes hands under the lock. The window is destroyed after it is released,
    // so `leaveHost` on another thread never waits for that.
    std::unique_lock lock(m_windowLock);
    auto window = std::move(m_window);
    lock.unlock();
    window.reset();
    m_editor.reset();
}

void EditorView::takeWorkspaceOut()
{
    IMemAPI* const memory = m_editor->memoryAPI();
    if (memory)
        memory->MAPI_setIgnoreIntermediateChanges(true);

    CUserInterfaceServer& windows = *m_editor->windowManager();
    // Has to come before the windows are closed, or there would be no open ones left to record.
    windows.UI_takeLayoutSnapshot();
    windows.doCloseAllWindows();
    windows.UI_setWorkspace(nullptr, nullptr);
    m_editor->broadcastUiEvent(UiEvent::Detaching);
    // Takes the workspace away from the main window, which would otherwise delete it along with
    // its other children.
    m_editor->workspace(nullptr);

    if (memory)
        memory->MAPI_setIgnoreIntermediateChanges(false);
}
