#include "host/editor_frame.h"

#include "host/title_bar_style.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr QSize kLargestWidget{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};

Qt::WindowFlags frameFlags(const QWidget& window, bool toolWindow)
{
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags |= toolWindow ? Qt::WindowStaysOnTopHint : Qt::WindowMinimizeButtonHint;
    return flags.setFlag(Qt::WindowMaximizeButtonHint,
                         !toolWindow && window.minimumSize() != window.maximumSize());
}

} // namespace

EditorFrame::EditorFrame(QMdiArea& workspace, QWidget* window, bool toolWindow)
{
    const bool hasOwnSize = window->testAttribute(Qt::WA_Resized);
    const QSize ownSize = window->size();

    window->setAttribute(Qt::WA_DeleteOnClose, false);
    setWidget(window);
    workspace.addSubWindow(this, frameFlags(*window, toolWindow));

    // The editor's own "Close" has the same shortcut, and with two neither would act.
    for (QAction* action : systemMenu()->actions())
        action->setShortcuts(QList<QKeySequence>());

    window->show();
    show();
    // Qt's style leaves the title bar's buttons at the pixels of scale 1. Only now: a frame that gets a style
    // before it is shown no longer takes its size from its window.
    auto* const titleBar = new TitleBarStyle;
    titleBar->setParent(this);
    setStyle(titleBar);
    setMaximumSize(window->maximumSize().grownBy(contentsMargins()).boundedTo(kLargestWidget));
    if (hasOwnSize)
        resize(ownSize.grownBy(contentsMargins()));
    // The workspace places a frame that is wider than its view partly left of it, where its first view cuts
    // it off.
    keepInView();
}

EditorFrame* EditorFrame::of(const QObject* window)
{
    return qobject_cast<EditorFrame*>(window->parent());
}

QWidget* EditorFrame::outermost(QWidget* window)
{
    EditorFrame* const frame = of(window);
    return frame ? frame : window;
}

QRect EditorFrame::placement() const
{
    // The window follows its frame only when both are on the screen.
    return {pos() + scrolledBy(), isMinimized() ? widget()->size() : size().shrunkBy(contentsMargins())};
}

void EditorFrame::setPlacement(const QRect& placement)
{
    const QRect frame(placement.topLeft(),
                      placement.size().boundedTo(kLargestWidget).grownBy(contentsMargins()));
    // The scroll bars reach every place right of and below the workspace's corner, and none left of or above
    // it. A smaller view than the one it was stored in must not move the window, or it would be stored there.
    move(QPoint(std::max(0, frame.left()), std::max(0, frame.top())) - scrolledBy());
    m_keepInViewWhenShown = false;

    // A maximized frame has no border while its buttons sit in the menu bar.
    const QMdiArea* const workspace = mdiArea();
    const QRect whole = workspace ? QRect({}, workspace->maximumViewportSize()) : QRect();
    if (workspace && (frame == whole || placement == whole)
        && windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
        showMaximized();
    else
        resize(frame.size());
}

// The workspace scrolls by moving its frames.
QPoint EditorFrame::scrolledBy() const
{
    const QMdiArea* const workspace = mdiArea();
    return workspace
               ? QPoint(workspace->horizontalScrollBar()->value(), workspace->verticalScrollBar()->value())
               : QPoint();
}

void EditorFrame::keepInView()
{
    QMdiArea* const workspace = mdiArea();
    if (!workspace || isMaximized())
        return;
    if (!workspace->isVisible()) {
        m_keepInViewWhenShown = true;
        return;
    }
    const QSize view = workspace->viewport()->size();
    const auto inView = [](int place, int extent, int room) {
        return std::max(0, std::min(place, room - extent));
    };
    move(inView(x(), width(), view.width()), inView(y(), height(), view.height()));
}

void EditorFrame::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    // The workspace places its new frames after they have been shown.
    if (std::exchange(m_keepInViewWhenShown, false))
        QMetaObject::invokeMethod(this, &EditorFrame::keepInView, Qt::QueuedConnection);
}

void EditorFrame::closeEvent(QCloseEvent* event)
{
    const QScopedValueRollback closing(m_closing, true);
    const bool wasCurrent = mdiArea() && mdiArea()->currentSubWindow() == this;
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (wasCurrent)
        activateFrameBeneath();
    emit closed();
}

// The workspace does this only for a frame that is deleted, and most are merely hidden.
void EditorFrame::activateFrameBeneath()
{
    auto others = mdiArea()->subWindowList(QMdiArea::StackingOrder);
    others.removeIf([this](const QMdiSubWindow* frame) { return frame == this || frame->isHidden(); });
    if (!others.isEmpty())
        mdiArea()->setActiveSubWindow(others.back());
}

bool EditorFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget() || event->type() != QEvent::Close || m_closing)
        return QMdiSubWindow::eventFilter(watched, event);

    // The window is closing by itself. Its answer is needed here, so the event is delivered here.
    watched->event(event);
    if (event->isAccepted())
        close();
    return true;
}
