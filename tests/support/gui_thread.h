#pragma once

#include "appserver/gui_call.h"

#include <future>

namespace test {

/// [not the GUI thread] Runs the call on the GUI thread, waits for it and returns its result. Throws when the
/// application ends first.
template <class Call>
auto onGuiThread(Call call)
{
    auto task = std::make_shared<std::packaged_task<decltype(call())()>>(std::move(call));
    auto result = task->get_future();
    postToGuiThread([task = std::move(task)] { (*task)(); });
    return result.get();
}

} // namespace test
