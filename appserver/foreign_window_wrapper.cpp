/*
 * Holds a Qt main window inside a window of the host and keeps three things in step: the link that
 * watches the host's activation, the embedding that ties the X11 windows together, and the record
 * of the own window. mySetParent sorts each request into attaching to a host, joining a widget or
 * leaving. The link's lock covers these changes, and the host's thread may take the window out
 * between them, so setVisible checks for removal both before and after it shows the window.
 */
#include "appserver/foreign_window_wrapper.h"

#include "appserver/embedding.h"
#include "appserver/gui_call.h"
#include "appserver/host_link.h"
#include "platform/windows/messages.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_table.h"
#include "utilities/threading.h"

#include <QKeyEvent>

#include <utility>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

QWidget* widgetOf(HWND window)
{
    const platform::X11Window id = platform::x11Window(window);
    return id != 0 ? QWidget::find(id) : nullptr;
}

} // namespace

CForeignWindowWrapper::CForeignWindowWrapper(HWND parent, const QPoint* pos, const QSize* size,
                                             FocusCallback focus)
    : QMainWindow(nullptr, Qt::FramelessWindowHint)
    , m_link(std::make_shared<HostLink>([this, focus](bool active) {
        if (focus)
            focus(this, active ? 1 : 0);
    }))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    mySetParent(parent, pos, size, true);
}

CForeignWindowWrapper::~CForeignWindowWrapper()
{
    // Waits for a report in progress, because the link holds its lock while it reports. Afterwards
    // no report can reach this wrapper, which the report function captured as a plain pointer.
    m_link->attach(kNoWindow);
    // Outside the host window, a mapped window would appear on the desktop.
    platform::hideWindow(ownWindow());
    forgetOwnWindow();
}

void CForeignWindowWrapper::mySetParent(HWND parent, const QPoint* pos, const QSize* size, bool reparentNow)
{
    const QPoint position = pos ? *pos : QPoint();
    const QSize extent = size ? *size : QSize(0, 0);

    if (!NS_Utilities::mainThreadRunning()) {
        const std::scoped_lock guard(lock());
        if (parent == kNoWindow && hostWindow() != kNoWindow) {
            m_link->release();
            platform::hideWindow(m_ownWindow);
        }
        // The closure holds its own copies of position and extent, so the addresses it passes on
        // stay valid after the caller's pointers have gone.
        postToGuiThread(this, [=, this] { mySetParent(parent, &position, &extent, reparentNow); });
        return;
    }

    QWidget* widget = widgetOf(parent);
    if (parent == kNoWindow)
        leaveHost(reparentNow);
    else if (!widget)
        attachToHost(parent, {position, extent}, reparentNow);
    else if (widget != this)
        attachToWidget(*widget);
}

void CForeignWindowWrapper::attachToHost(HWND host, const QRect& place, bool reparentNow)
{
    // Between two hosts the window lies on the desktop, where a window manager would seize a mapped one.
    const bool showAgain = isVisible() && !isRemoved();
    if (isVisible())
        QMainWindow::setVisible(false);
    // Undoes an earlier stay in a widget. This comes before winId, because a change of parent can
    // give the widget a new native window.
    if (parentWidget())
        setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    const auto id = static_cast<platform::X11Window>(winId());
    const qreal ratio = hostPixelRatio();
    // The place is in the host's pixels: at a ratio of 1.5, a size of 300 by 150 becomes 200 by
    // 100 for Qt.
    setGeometry({place.topLeft() / ratio, place.size() / ratio});

    std::unique_lock guard(lock());
    m_ownWindow = platform::enterWindow({.id = id});
    m_link->attach(host);
    if (reparentNow) {
        platform::changeWindowStyle(m_ownWindow, WS_POPUP, WS_CHILD);
        platform::setParentWindow(m_ownWindow, host);
        // The old embedding must go first. Its destructor clears the parent of the window handle,
        // and a plain assignment would run it after the new embedding had set that parent.
        m_embedding.reset();
        m_embedding = std::make_unique<Embedding>(*this, host);
    }
    raise();
    Embedding::synchronise();
    guard.unlock();

    if (showAgain)
        show();
}

void CForeignWindowWrapper::attachToWidget(QWidget& widget)
{
    leaveHost(false);
    // Frees the window handle from the host's QWindow before Qt gives the widget its new parent.
    // From here on ownWindow returns none.
    forgetOwnWindow();
    setParent(&widget);
    move(0, 0);
    QMainWindow::setVisible(false);
}

void CForeignWindowWrapper::leaveHost(bool reparentNow)
{
    // Calls the base class directly, so this hiding does not emit aboutToHide. It also comes
    // before the lock is taken, because hiding runs the widgets' code.
    if (hostWindow() != kNoWindow)
        QMainWindow::setVisible(false);

    const std::scoped_lock guard(lock());
    m_link->attach(kNoWindow);
    if (reparentNow) {
        platform::changeWindowStyle(m_ownWindow, WS_CHILD, WS_POPUP);
        platform::setParentWindow(m_ownWindow, kNoWindow);
        m_embedding.reset();
    }
    Embedding::synchronise();
}

void CForeignWindowWrapper::forgetOwnWindow()
{
    const std::scoped_lock guard(lock());
    m_embedding.reset();
    platform::removeWindow(std::exchange(m_ownWindow, kNoWindow));
}

void CForeignWindowWrapper::myRemoveParent()
{
    const std::scoped_lock guard(lock());
    if (hostWindow() == kNoWindow)
        return;
    m_link->release();
    platform::detachWindow(m_ownWindow);
}

bool CForeignWindowWrapper::isRemoved() const
{
    // A host without a watched window marks the removed state: an attached wrapper has both, a
    // detached one has neither. The lock makes the two reads belong to the same moment.
    const std::scoped_lock guard(lock());
    return hostWindow() != kNoWindow && topWindow() == kNoWindow;
}

HWND CForeignWindowWrapper::hostWindow() const
{
    return m_link->host();
}

HWND CForeignWindowWrapper::topWindow() const
{
    return m_link->subclassed();
}

HWND CForeignWindowWrapper::ownWindow() const
{
    const std::scoped_lock guard(lock());
    return m_ownWindow;
}

bool CForeignWindowWrapper::insideMdiChild() const
{
    return m_link->insideMdiChild();
}

std::recursive_mutex& CForeignWindowWrapper::lock() const
{
    return m_link->lock();
}

bool CForeignWindowWrapper::isHostActive() const
{
    const std::scoped_lock guard(lock());
    const HWND top = topWindow();
    if (top == kNoWindow)
        return false;
    return insideMdiChild() ? platform::activeMdiChild(platform::parentWindow(top)) == hostWindow()
                            : platform::activeWindow() == top;
}

void CForeignWindowWrapper::takeFocus()
{
    if (topWindow() != kNoWindow)
        platform::setFocusWindow(ownWindow());
}

void CForeignWindowWrapper::resizeToHost(const QSize& size)
{
    resize(size / hostPixelRatio());
}

qreal CForeignWindowWrapper::hostPixelRatio() const
{
    return devicePixelRatio();
}

// A new window takes its ratio from the screen that Qt puts it on at first, which is where a wrapper stands
// when it converts the host's first place; a widget made for the purpose finds the same screen.
qreal CForeignWindowWrapper::hostPixelRatioOfNew()
{
    return QWidget().devicePixelRatio();
}

void CForeignWindowWrapper::setVisible(bool visible)
{
    if (!visible) {
        // Emitted first, so that receivers still find the window as it was.
        emit aboutToHide();
        QMainWindow::setVisible(false);
        return;
    }
    if (isRemoved())
        return;

    // Showing runs the widgets' code, for which the host must not wait. So the lock is not held, and the
    // window may be taken out meanwhile.
    QMainWindow::setVisible(true);
    // The server must have mapped the window before takeFocus below, since X11 refuses the focus
    // to a window that is not viewable.
    Embedding::synchronise();
    if (isRemoved())
        QMainWindow::setVisible(false);
    else if (isHostActive())
        takeFocus();
}

void CForeignWindowWrapper::keyPressEvent(QKeyEvent* event)
{
    postKey(WM_KEYDOWN, *event);
}

void CForeignWindowWrapper::keyReleaseEvent(QKeyEvent* event)
{
    // Arrow keys reach the host as presses only; their releases end here.
    if (!isArrow(event->key()))
        postKey(WM_KEYUP, *event);
}

void CForeignWindowWrapper::postKey(std::uint32_t message, const QKeyEvent& event) const
{
    platform::postMessage({hostWindow(), message, event.nativeVirtualKey(), event.nativeScanCode()});
}
