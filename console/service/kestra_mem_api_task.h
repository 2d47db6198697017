#pragma once

#include "memapi/mem_api_task.h"

class KestraIMemAPI;

/// Tells the observers of the addresses that the multi map has marked as changed.
class KestraMemAPITask final : public MemAPITask {
public:
    explicit KestraMemAPITask(KestraIMemAPI& api);
    ~KestraMemAPITask() override;

    void processSingleElement(int block) override;

private:
    void run() override;

    /// False when the task must end before it gets the memory API's lock.
    bool lockPolitely();

    KestraIMemAPI& m_owner;
};
