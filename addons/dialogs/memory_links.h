#pragma once

#include <QPointer>

#include <vector>

class IMemAPI;

/// [GUI thread] Connections between one object and the memory API's toolkit-side object, which last no longer
/// than this. Once they are broken, no slot is still running on another thread either.
class MemoryLinks {
public:
    explicit MemoryLinks(QObject* object);
    MemoryLinks(const MemoryLinks&) = delete;
    MemoryLinks& operator=(const MemoryLinks&) = delete;
    ~MemoryLinks() { clear(); }

    /// From a signal of the object to a slot of the memory. The texts must outlive the link.
    void toMemory(const IMemAPI& api, const char* signal, const char* slot);
    void fromMemory(const IMemAPI& api, const char* signal, const char* slot);

    void clear();

private:
    struct Link {
        const IMemAPI* api;
        QPointer<QObject> memory; ///< Null once `api` is gone.
        const char* signal;
        const char* slot;
        bool outgoing;
    };

    void set(const Link& link, bool connected) const;

    const QPointer<QObject> m_object;
    std::vector<Link> m_links;
};
