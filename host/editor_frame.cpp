#include "host/editor_frame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>
#include <QScopedValueRollback>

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
    setMaximumSize(window->maximumSize().grownBy(contentsMargins()).boundedTo(kLargestWidget));
    if (hasOwnSize)
        resize(ownSize.grownBy(contentsMargins()));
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
    return {pos(), isMinimized() ? widget()->size() : size().shrunkBy(contentsMargins())};
}

void EditorFrame::setPlacement(const QRect& placement)
{
    const QRect frame(placement.topLeft(),
                      placement.size().boundedTo(kLargestWidget).grownBy(contentsMargins()));
    move(frame.topLeft());

    // A maximized frame has no border while its buttons sit in the menu bar.
    const QRect whole({}, mdiArea()->maximumViewportSize());
    if ((frame == whole || placement == whole) && windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
        showMaximized();
    else
        resize(frame.size());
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
