/*
 * Turns X11 events into window messages and delivers them, along with the queued ones, on the
 * thread that calls dispatchMessages. Each call first delivers what is at hand; if that was
 * nothing, it sleeps in poll and then delivers once more. Other threads touch this only through
 * the wake descriptor and the recorded thread id.
 */
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_table.h"
#include "platform/windows/x11_connection.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <thread>

namespace platform {
namespace {

/// Set in the type of an event that another client has sent.
constexpr std::uint8_t kSentEventBit = 0x80;

// Non-blocking, because waitForWork reads it after every poll, also when nobody has written to it.
const int wakeDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
// Until the first dispatch this holds the id of no thread, so isDispatchingThread is false
// everywhere.
std::atomic<std::thread::id> dispatchingThread;

// A menu's grab, a move between a window and its child, and keys that merely follow the pointer all leave the
// active window as it is.
bool changesActivation(const xcb_focus_in_event_t& event)
{
    return event.mode != XCB_NOTIFY_MODE_GRAB && event.mode != XCB_NOTIFY_MODE_UNGRAB
           && event.detail != XCB_NOTIFY_DETAIL_INFERIOR && event.detail != XCB_NOTIFY_DETAIL_POINTER;
}

void focusEntered(const xcb_focus_in_event_t& event)
{
    if (!changesActivation(event))
        return;
    const HWND window = windowFromX11(event.event);
    setActiveWindow(window);
    // These two details mean that the window itself got the focus; with the virtual ones it went
    // to a window further down.
    if (event.detail == XCB_NOTIFY_DETAIL_ANCESTOR || event.detail == XCB_NOTIFY_DETAIL_NONLINEAR)
        sendMessage({window, WM_SETFOCUS});
}

void focusLeft(const xcb_focus_out_event_t& event)
{
    // The comparison keeps a loss that arrives late from clearing an activation that another
    // window has gained since.
    if (changesActivation(event) && activeWindow() == windowFromX11(event.event))
        setActiveWindow(kNoWindow);
}

template <typename Event>
const Event& as(const xcb_generic_event_t& event)
{
    // The response type decides the real layout, so call this only after matching it.
    return reinterpret_cast<const Event&>(event);
}

// Errors arrive here too and are dropped: any window may have gone before a request about it is served.
void translate(const X11Connection& x11, const xcb_generic_event_t& event)
{
    // Without the mask, a close request would match no case, since window managers send it as a
    // client event. Errors have type 0 and reach the default.
    switch (event.response_type & ~kSentEventBit) {
    case XCB_FOCUS_IN:
        focusEntered(as<xcb_focus_in_event_t>(event));
        break;
    case XCB_FOCUS_OUT:
        focusLeft(as<xcb_focus_out_event_t>(event));
        break;
    case XCB_BUTTON_PRESS:
        sendMessage({windowFromX11(as<xcb_button_press_event_t>(event).event), WM_MOUSEACTIVATE});
        break;
    case XCB_CONFIGURE_NOTIFY: {
        const auto& change = as<xcb_configure_notify_event_t>(event);
        sendMessage({windowFromX11(change.window), WM_SIZE, change.width, change.height});
        break;
    }
    case XCB_DESTROY_NOTIFY:
        removeWindow(windowFromX11(as<xcb_destroy_notify_event_t>(event).window));
        break;
    case XCB_CLIENT_MESSAGE: {
        const auto& request = as<xcb_client_message_event_t>(event);
        if (request.type == x11.atom("WM_PROTOCOLS")
            && request.data.data32[0] == x11.atom("WM_DELETE_WINDOW"))
            sendMessage({windowFromX11(request.window), WM_CLOSE});
        break;
    }
    default:
        break;
    }
}

/// Whether there was anything to deliver.
bool deliverWaiting(const X11Connection* x11)
{
    bool delivered = false;
    if (x11) {
        // A null event ends the loop, and also comes from a broken connection.
        while (const XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(x11->get())}) {
            translate(*x11, *event);
            delivered = true;
        }
    }
    // The batch is taken once, so a message that a handler posts meanwhile waits for a later batch
    // and cannot keep this loop running forever.
    for (const MSG& message : takeQueuedMessages()) {
        sendMessage(message);
        delivered = true;
    }
    return delivered;
}

void waitForWork(const X11Connection* x11, std::chrono::milliseconds limit, int input)
{
    // poll skips negative descriptors, so a missing input or X11 connection needs no special case.
    std::array<pollfd, 3> sources{{{wakeDescriptor, POLLIN, 0},
                                   {input, POLLIN, 0},
                                   {x11 ? xcb_get_file_descriptor(x11->get()) : -1, POLLIN, 0}}};
    // A negative limit would make poll wait without end; the clamp turns it into 0.
    poll(sources.data(), sources.size(),
         static_cast<int>(std::clamp<std::int64_t>(limit.count(), 0, std::numeric_limits<int>::max())));
    eventfd_t wakeCount = 0;
    // Resets the counter, so several wakes end one wait; left unread, it would end every later
    // poll at once.
    eventfd_read(wakeDescriptor, &wakeCount);
}

} // namespace

bool dispatchMessages(std::chrono::milliseconds limit, int input)
{
    dispatchingThread = std::this_thread::get_id();
    const X11Connection* x11 = X11Connection::existing();
    // Must come before the wait: xcb may already have read events into its own queue, and the
    // socket would not report those.
    if (!deliverWaiting(x11)) {
        waitForWork(x11, limit, input);
        deliverWaiting(x11);
    }
    return !x11 || !xcb_connection_has_error(x11->get());
}

bool isDispatchingThread()
{
    return dispatchingThread == std::this_thread::get_id();
}

void wakeDispatcher()
{
    eventfd_write(wakeDescriptor, 1);
}

} // namespace platform
