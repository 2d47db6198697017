#pragma once

#include "include/mem_api.h"
#include "memapi/export.h"

#include <atomic>
#include <memory>

struct MemAPIAnchor;

/// Root of every object that observes the memory. Mix it into a `QObject` that declares `process` as a slot.
/// Proxies are bound and destroyed on the GUI thread, and may outlive their memory API.
class KVMEMAPI_EXPORT TMemProxyBasic {
public:
    TMemProxyBasic(const TMemProxyBasic&) = delete;
    TMemProxyBasic& operator=(const TMemProxyBasic&) = delete;
    virtual ~TMemProxyBasic();

    /// [any thread] Carries out a `ProcessOperation`. Off the GUI thread it only asks for a later re-read,
    /// with `MAPI_postObserverEvent`.
    virtual void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) = 0;

    virtual bool autoUndoDisabled() const { return false; }

    /// Null until the proxy is bound, and again once the memory API is gone.
    IMemAPI* memAPI() const;

    /// `api` is null or derives from `StdIMemAPI`. Disconnect from an earlier memory API first.
    void setMemAPI(IMemAPI* api);

    /// Whether the proxy is registered, or about to be.
    bool isConnected() const { return m_connected; }
    void setConnected(bool connected) { m_connected = connected; }

    /// Whether the memory API's toolkit-side object filters the events of the proxy's widget.
    bool isFilterInstalled() const { return m_filterInstalled; }
    void setFilterInstalled(bool installed) { m_filterInstalled = installed; }

    /// [any thread] The observer events in flight: 0 or 1.
    int pendingCount() const { return m_mailbox->pending; }

protected:
    TMemProxyBasic();

    /// Null while the proxy is not bound.
    std::shared_ptr<MemAPIAnchor> anchor() const { return m_anchor; }

private:
    friend class V_Guard;

    /// What a posted observer event shares with the proxy.
    struct Mailbox {
        TMemProxyBasic* proxy = nullptr; ///< [GUI thread] Null once the proxy is destroyed.
        std::atomic<int> pending = 0;
    };

    std::shared_ptr<MemAPIAnchor> m_anchor;
    const std::shared_ptr<Mailbox> m_mailbox = std::make_shared<Mailbox>();
    bool m_connected = false;
    bool m_filterInstalled = false;
};
