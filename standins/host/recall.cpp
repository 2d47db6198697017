/*
 * Runs one recall on a thread of its own and gathers what it reports. The services call the
 * handler while TotalRecall runs; the handler keeps the latest state under its mutex, and the
 * thread returns that as the future's value. The destructor cancels and waits on the same future.
 */
#include "standins/host/recall.h"

#include "platform/com_object.h"
#include "platform/halyard/progress_handler.h"
#include "platform/wide_text.h"

using namespace std::chrono_literals;

namespace standin {
namespace {

constexpr auto kCancelInterval = 20ms;
constexpr std::string_view kStopped = "stopped";

class ProgressHandler : public ComObject<IHxClientProgressHandler> {
public:
    explicit ProgressHandler(Recall::Progress progress)
        : m_progress(std::move(progress))
    {}

    // A call without text keeps the previous one, so the outcome and the callback still have the
    // last words.
    HRESULT progress(std::uint32_t, std::uint32_t done, std::uint32_t total, const wchar_t* text) override
    {
        const std::scoped_lock lock(m_mutex);
        if (text) {
            m_outcome.text = toUtf8(text);
            m_reported = true;
        }
        // A cancelled recall reports nothing, so only this text tells that one ran through.
        m_outcome.completed = m_outcome.text.starts_with("Completed");
        // Widened to 64 bits, because 100 times a done of 50,000,000 no longer fits in 32. The
        // division rounds down: 3 of 8 gives 37. A total of 0 is skipped.
        if (m_progress && total > 0)
            m_progress(std::uint64_t{100} * done / total, m_outcome.text);
        return S_OK;
    }

    // Aborted after the text "X", the outcome reads "stopped while X"; m_reported keeps the
    // initial text out when nothing was reported.
    HRESULT completed(std::uint32_t, HRESULT result) override
    {
        const std::scoped_lock lock(m_mutex);
        m_outcome.completed = false;
        // An interruption brings no text of its own: the last one only tells how far the recall came.
        if (result == E_ABORT)
            m_outcome.text = std::string(kStopped) + (m_reported ? " while " + m_outcome.text : "");
        return S_OK;
    }

    Recall::Outcome outcome()
    {
        const std::scoped_lock lock(m_mutex);
        return m_outcome;
    }

private:
    const Recall::Progress m_progress;
    std::mutex m_mutex;
    Recall::Outcome m_outcome{false, "The recall did not run"};
    bool m_reported = false;
};

} // namespace

Recall::Recall(ComPtr<IHxServices> services, Direction direction, std::uint32_t features, Progress progress)
    : m_services(std::move(services))
{
    // The launch policy matters: a deferred task would never become ready, and the destructor
    // would loop for ever. Capturing this is sound because the destructor outwaits the task.
    m_outcome = std::async(std::launch::async, [this, direction, features, progress = std::move(progress)] {
        const auto handler = makeCom<ProgressHandler>(progress);
        m_services->GetRecallFeatureSet(nullptr, nullptr, nullptr, nullptr, nullptr);
        m_services->TotalRecall(direction == Direction::Upload, handler.get(), features);
        return handler->outcome();
    });
}

Recall::~Recall()
{
    // A cancel that comes before the recall has begun is lost.
    while (!hasEnded()) {
        m_services->CancelRecall();
        m_outcome.wait_for(kCancelInterval);
    }
}

bool Recall::hasEnded() const
{
    return m_outcome.wait_for(0s) == std::future_status::ready;
}

} // namespace standin
