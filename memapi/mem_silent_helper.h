#pragma once

#include "memapi/process_operation.h"

#include <cstdint>

/// Raises a proxy's silent counter for a scope, so that a value that came from memory is not written back.
/// Does nothing for any operation but `MemoryChanged`.
class [[nodiscard]] TMemSilentHelper {
public:
    explicit TMemSilentHelper(std::uint8_t& counter, int operation = ProcessOperation::MemoryChanged)
        : m_counter(operation == ProcessOperation::MemoryChanged ? &counter : nullptr)
    {
        if (m_counter)
            ++*m_counter;
    }

    TMemSilentHelper(const TMemSilentHelper&) = delete;
    TMemSilentHelper& operator=(const TMemSilentHelper&) = delete;

    ~TMemSilentHelper()
    {
        if (m_counter)
            --*m_counter;
    }

private:
    std::uint8_t* m_counter;
};
