#pragma once

#include "platform/status.h"

#include <chrono>
#include <functional>
#include <optional>

/// Carries a host's call to the GUI thread and waits for its answer. A call that outlasts the wait still
/// runs, so it must own whatever it touches. The caller holds no lock.
class TSimpleMarshaller {
public:
    static constexpr std::chrono::seconds kLimit{60};

    /// Ends the wait with an answer.
    using Finish = std::function<void(HRESULT)>;

    /// [any thread] The call's answer; nothing when the wait ran out. On the GUI thread the call is made at
    /// once.
    static std::optional<HRESULT> call(std::function<HRESULT()> call);

    /// [any thread] The same for work that may go on after `begin` has returned. The GUI thread cannot wait
    /// for itself, and gets nothing for work that has not finished by then.
    static std::optional<HRESULT> wait(std::function<void(Finish)> begin,
                                       std::chrono::milliseconds limit = kLimit);
};
