#include "platform/task_memory.h"

#include <algorithm>
#include <cstdlib>

void* CoTaskMemAlloc(std::size_t size)
{
    // An empty block must still differ from a failure.
    return std::malloc(std::max<std::size_t>(size, 1));
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}

wchar_t* newTaskString(std::wstring_view text)
{
    auto* copy = newTaskArray<wchar_t>(text.size() + 1);
    if (copy)
        *std::ranges::copy(text, copy).out = L'\0';
    return copy;
}
