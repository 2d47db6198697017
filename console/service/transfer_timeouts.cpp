/*
 * Keeps one set of timeouts for the process, copied whole under a mutex, so that no reader sees a
 * half-changed set.
 */
#include "console/service/transfer_timeouts.h"

#include <mutex>

namespace {

std::mutex timeoutsMutex;
TransferTimeouts currentTimeouts;

} // namespace

TransferTimeouts transferTimeouts()
{
    const std::scoped_lock locked(timeoutsMutex);
    return currentTimeouts;
}

void setTransferTimeouts(const TransferTimeouts& timeouts)
{
    const std::scoped_lock locked(timeoutsMutex);
    currentTimeouts = timeouts;
}
