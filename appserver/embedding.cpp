#include "appserver/embedding.h"

#include "appserver/foreign_window_wrapper.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_table.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

std::unique_ptr<QWindow> foreignWindow(HWND window)
{
    const platform::X11Window id = platform::x11Window(window);
    return std::unique_ptr<QWindow>(id != 0 ? QWindow::fromWinId(id) : nullptr);
}

std::atomic<QtMessageHandler> nextMessageHandler = nullptr;

// Qt offers an embedded window as the transient parent of each of its menus and dialogs, and then warns about
// its own choice. Menus need no such parent, and dialogs are given the right one here.
void dropTransientParentWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(u"QWidgetWindow(") && text.endsWith(u"must be a top level window."))
        return;
    if (const QtMessageHandler next = nextMessageHandler)
        next(type, context, text);
}

} // namespace

Embedding::Embedding(CForeignWindowWrapper& wrapper, HWND host)
    : m_wrapper(wrapper)
    , m_host(foreignWindow(host))
    , m_hostTopLevel(foreignWindow(platform::topLevelWindow(host)))
{
    static std::once_flag filtered;
    std::call_once(filtered, [] { nextMessageHandler = qInstallMessageHandler(dropTransientParentWarning); });

    // Told of the parent, Qt asks the server where the window is each time that it places a popup.
    m_wrapper.windowHandle()->setParent(m_host.get());
    qApp->installEventFilter(this);
}

Embedding::~Embedding()
{
    // The host's QWindow would delete its child.
    if (QWindow* own = m_wrapper.windowHandle())
        own->setParent(nullptr);
    synchronise();
}

void Embedding::synchronise()
{
    if (const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        std::free(
            xcb_get_input_focus_reply(x11->connection(), xcb_get_input_focus(x11->connection()), nullptr));
}

bool Embedding::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    const auto& widget = static_cast<const QWidget&>(*watched);

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (widget.window() == &m_wrapper)
            m_wrapper.takeFocus();
        break;
    case QEvent::Show:
        if (isOwnDialog(widget) && m_hostTopLevel)
            widget.windowHandle()->setTransientParent(m_hostTopLevel.get());
        break;
    case QEvent::Hide:
        if (event->spontaneous())
            break;
        if (isOwnDialog(widget))
            QTimer::singleShot(0, this, &Embedding::regainFocus);
        else if (widget.isWindow() && widget.windowHandle()
                 && widget.windowHandle() == QGuiApplication::focusWindow())
            renewFocus();
        break;
    default:
        break;
    }
    return false;
}

bool Embedding::isOwnDialog(const QWidget& widget) const
{
    if (widget.windowType() != Qt::Dialog && widget.windowType() != Qt::Tool)
        return false;
    if (!widget.windowHandle() || m_wrapper.topWindow() == kNoWindow)
        return false;
    if (const QWidget* parent = widget.parentWidget())
        return parent->window() == &m_wrapper;

    // One without a parent goes to the editor in use, or else to the first that claims it.
    const QWindow* owner = widget.windowHandle()->transientParent();
    return !owner || owner == m_hostTopLevel.get() || m_wrapper.isActiveWindow();
}

// Qt gives up its activation a moment after the window that has its focus has gone, and closes its popups
// then, unless one of its windows gains the X11 focus meanwhile. A popup, such as the list of names of a file
// dialog, never holds that focus: when it goes, the editor's window may have it already and so gains nothing.
// Then the focus is handed to the host's window and back, which Qt hears as that gain.
void Embedding::renewFocus()
{
    if (QApplication::activeModalWidget())
        return;
    if (platform::focusWindow() == m_wrapper.ownWindow())
        platform::setFocusWindow(m_wrapper.topWindow());
    else if (!m_wrapper.isHostActive() && platform::hasWindowManager())
        return;
    m_wrapper.takeFocus();
}

void Embedding::regainFocus()
{
    // A window manager is about to activate a window of its choice, and would take the focus away again. If
    // that is the host's, the wrapper's owner gets a report. On a busy GUI thread this comes late: a click
    // may have brought the focus back already and opened a menu, which a second move of the focus would
    // close.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || platform::focusWindow() == m_wrapper.ownWindow())
        return;
    if (m_wrapper.isHostActive() || !platform::hasWindowManager())
        m_wrapper.takeFocus();
}
