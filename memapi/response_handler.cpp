/*
 * Lets one thread block in `wait` until another delivers a code through `msgReceived`; the mutex
 * guards the code they share.
 */
#include "memapi/response_handler.h"

#include <utility>

TResponseHandler::TResponseHandler(IMemAPI& api)
    : m_api(api)
{
    m_api.MAPI_setResponseHandler(this);
}

TResponseHandler::~TResponseHandler()
{
    uninstall();
}

HRESULT TResponseHandler::wait(ByteView message, int timeoutMs)
{
    // Sent without the mutex, because `msgReceived` takes it and may run inside the send.
    HRESULT result = message.empty() ? S_OK : m_api.MAPI_sendMIDI(message, timeoutMs);
    {
        std::unique_lock lock(m_mutex);
        const auto hasReply = [this] { return m_reply.has_value(); };
        if (result == S_OK && !m_replied.wait_for(lock, std::chrono::milliseconds(timeoutMs), hasReply))
            result = kReplyTimedOut;
        // An error in the reply outranks the send's own status, but a reply of `S_OK` does not
        // hide a failed send.
        if (m_reply && *m_reply != S_OK)
            result = *m_reply;
    }
    uninstall();
    return result;
}

void TResponseHandler::msgReceived(HRESULT code)
{
    const std::scoped_lock lock(m_mutex);
    m_reply = code;
    m_replied.notify_all();
}

void TResponseHandler::match(short, short, short) {}

void TResponseHandler::match(ByteView) {}

void TResponseHandler::uninstall()
{
    // Clears the handler at most once, so destroying an exchange that has already waited cannot
    // remove its successor.
    if (std::exchange(m_installed, false))
        m_api.MAPI_setResponseHandler(nullptr);
}
