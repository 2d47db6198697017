#pragma once

#include "include/mem_api.h"
#include "memapi/export.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <optional>

/// One exchange with the instrument: sends a message and waits for the reply. It is the memory API's
/// response handler from its construction until `wait` returns or it is destroyed.
class KVMEMAPI_EXPORT TResponseHandler : public QObject {
public:
    explicit TResponseHandler(IMemAPI& api);
    ~TResponseHandler() override;

    /// [constructing thread] Sends the message unless it is empty, and waits. Answers the reply's code, the
    /// status of a failed send, or `kReplyTimedOut`.
    virtual HRESULT wait(ByteView message, int timeoutMs);

    /// [any thread] The reply has come, be it before `wait` or inside its send.
    void msgReceived(HRESULT code);

    /// [receiving thread] Shown each changed address and each message. Empty in the base.
    virtual void match(short a, short b, short c);
    virtual void match(ByteView message);

private:
    void uninstall();

    IMemAPI& m_api;
    bool m_installed = true;
    std::mutex m_mutex;
    std::condition_variable m_replied;
    std::optional<HRESULT> m_reply;
};
