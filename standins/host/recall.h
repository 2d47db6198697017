#pragma once

#include "platform/com_ptr.h"
#include "platform/halyard/component.h"

#include <functional>
#include <future>
#include <string>

namespace standin {

/// One total recall, running on a thread of its own.
class Recall {
public:
    enum class Direction { Upload, Download };

    struct Outcome {
        bool completed = false;
        std::string text; ///< The editor's last words, or where an interruption stopped it.
    };

    /// Called on any thread.
    using Progress = std::function<void(unsigned percent, const std::string& text)>;

    /// `features` 0 is everything.
    Recall(ComPtr<IHxServices> services, Direction direction, std::uint32_t features, Progress progress = {});

    /// Cancels a recall that still runs, and waits for it.
    ~Recall();

    bool hasEnded() const;

    /// Waits for the end.
    Outcome outcome() const { return m_outcome.get(); }

private:
    ComPtr<IHxServices> m_services;
    std::shared_future<Outcome> m_outcome;
};

} // namespace standin
