#pragma once

#include <QObject>
#include <QPointer>

class IMemAPI;

/// [GUI thread] Connections between one object and the memory API's toolkit-side object, which last no longer
/// than this. Once they are broken, no slot is still running on another thread either.
class MemoryLinks {
public:
    explicit MemoryLinks(QObject* object);
    MemoryLinks(const MemoryLinks&) = delete;
    MemoryLinks& operator=(const MemoryLinks&) = delete;
    ~MemoryLinks() { clear(); }

    /// From a signal of the object to a slot of the memory.
    void toMemory(const IMemAPI& api, const char* signal, const char* slot);
    void fromMemory(const IMemAPI& api, const char* signal, const char* slot);

    /// Breaks every connection between the two; also while the object is being destroyed.
    void clear();

private:
    void remember(const IMemAPI& api);

    const QPointer<QObject> m_object;
    const IMemAPI* m_api = nullptr;
    QPointer<QObject> m_memory; ///< Null once the memory API is gone.
};
