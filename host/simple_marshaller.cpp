/*
 * Runs work on the GUI thread and brings its status back through an `Answer` that the waiting
 * thread and `Finish` share.
 */
#include "host/simple_marshaller.h"

#include "appserver/gui_call.h"
#include "utilities/threading.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

struct Answer {
    std::mutex mutex;
    std::condition_variable given;
    std::optional<HRESULT> status;
};

} // namespace

std::optional<HRESULT> TSimpleMarshaller::call(std::function<HRESULT()> call)
{
    return wait([call = std::move(call)](const Finish& finish) { finish(call()); });
}

std::optional<HRESULT> TSimpleMarshaller::wait(std::function<void(Finish)> begin,
                                               std::chrono::milliseconds limit)
{
    // Shared, because `Finish` may be called long after the waiting thread has given up and
    // returned.
    const auto answer = std::make_shared<Answer>();
    const Finish finish = [answer](HRESULT status) {
        const std::scoped_lock lock(answer->mutex);
        answer->status = status;
        answer->given.notify_all();
    };

    if (NS_Utilities::mainThreadRunning()) {
        begin(finish);
        return answer->status;
    }
    // Nothing was posted, so no answer could ever come.
    if (!postToGuiThread([begin = std::move(begin), finish] { begin(finish); }))
        return std::nullopt;

    std::unique_lock lock(answer->mutex);
    // The predicate also catches an answer given before the wait began.
    answer->given.wait_for(lock, limit, [&] { return answer->status.has_value(); });
    return answer->status;
}
