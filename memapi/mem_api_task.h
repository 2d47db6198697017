#pragma once

#include "memapi/export.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class IMemAPI;

/// Base of the thread that tells observers of changed addresses. A derived `run` is this loop:
///
///     do {
///         for (each changed address)
///             alertProxy(a, b, c);
///     } while (waitForAlert());
///
/// Any thread may call, except where an operation says otherwise.
class KVMEMAPI_EXPORT MemAPITask {
public:
    explicit MemAPITask(IMemAPI* api);
    MemAPITask(const MemAPITask&) = delete;
    MemAPITask& operator=(const MemAPITask&) = delete;

    /// A derived task must have been stopped before its own destructor ends.
    virtual ~MemAPITask();

    /// [owner] Starts `run` on a new thread, once.
    void start();

    /// [owner, without the memory API's lock] Requests termination and joins the thread.
    void stop();

    virtual void requestTermination();
    bool terminationRequested() const;

    /// Tells the observers of every element of a block. Empty in the base.
    virtual void processSingleElement(int block);

    /// Wakes the task, or keeps it from sleeping if it is busy. Takes only a leaf lock.
    void alert() const;

    /// Whether an alert has come since the task last woke.
    bool wakeRequest() const;

    /// Tells the observers of an address on the calling thread, under the memory API's lock. False when the
    /// address never had one, or while notifications are blocked.
    bool alertProxy(int a, int b, int c);

protected:
    /// The thread's body. Empty in the base.
    virtual void run();

    /// [task] Sleeps until there is an alert, and consumes all that have come. False when the task must end.
    [[nodiscard]] bool waitForAlert();

    IMemAPI* memAPI() const { return m_api; }

private:
    IMemAPI* const m_api;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
    mutable bool m_alerted = false;
    bool m_terminating = false;
    std::thread m_thread;
};
