/*
 * The counter's value is never used; its release and acquire operations order memory between
 * threads.
 */
#include "utilities/event_hand_over.h"

#include <atomic>

namespace {

std::atomic<unsigned> handOvers = 0;

} // namespace

void publishEvents()
{
    handOvers.fetch_add(1, std::memory_order_release);
}

void acquireEvents()
{
    handOvers.load(std::memory_order_acquire);
}
