#pragma once

#include "platform/export.h"

#include <cstddef>
#include <memory>
#include <string_view>

// Task memory is what one side of an interface allocates and the other frees. Any thread may use it.

/// Null when memory is exhausted.
KVPLATFORM_EXPORT void* CoTaskMemAlloc(std::size_t size);

/// Accepts null.
KVPLATFORM_EXPORT void CoTaskMemFree(void* block);

/// A zero-terminated copy in task memory; null when memory is exhausted.
KVPLATFORM_EXPORT wchar_t* newTaskString(std::wstring_view text);

struct TaskMemoryDeleter {
    void operator()(void* block) const { CoTaskMemFree(block); }
};

template <class T>
using TaskPtr = std::unique_ptr<T, TaskMemoryDeleter>;

/// Room for `count` plain records, not initialised.
template <class T>
T* newTaskArray(std::size_t count)
{
    return static_cast<T*>(CoTaskMemAlloc(count * sizeof(T)));
}
