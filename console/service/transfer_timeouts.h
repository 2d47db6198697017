#pragma once

#include "console/export.h"

#include <chrono>

/// How long a transfer waits for the instrument.
struct TransferTimeouts {
    using Duration = std::chrono::milliseconds;

    Duration identityReply{4000};   ///< Then the dump is sent all the same, but slowly.
    Duration specialRequest{4000};  ///< Then the request is repeated in its plain form.
    Duration recallWatchdog{8000};  ///< A download without progress for so long has failed.
    Duration downloadStepGap{2000}; ///< Between two steps of a download.
    Duration stepGap{100};          ///< After a step of an upload, and after the last step of a download.
    Duration progressPeriod{500};   ///< The least time between two reports of a reception.
    Duration deliveryWait{10000};   ///< For the output to say that a transmission's last message went out.
};

/// [any thread]
KVCONSOLE_EXPORT TransferTimeouts transferTimeouts();

/// [any thread] For tests. Holds for the whole process, from the next wait on.
KVCONSOLE_EXPORT void setTransferTimeouts(const TransferTimeouts& timeouts);
