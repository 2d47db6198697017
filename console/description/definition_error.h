#pragma once

#include "console/description/definition_trail.h"
#include "platform/interface.h"

#include <stdexcept>

/// A definition file lacks what a loader needs, or holds what it cannot use. Never leaves a loader.
class KV_INTERFACE DefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Fails the running loader unless the condition holds.
inline void require(bool condition, const char* what)
{
    if (!condition)
        throw DefinitionError(what);
}

/// The value, which must lie between the two limits, both included.
inline int requireRange(long long value, int lowest, int highest, const char* what)
{
    require(value >= lowest && value <= highest, what);
    return static_cast<int>(value);
}

/// Runs the body of a loader, and answers whether it got through. The thread's `DefinitionTrail` notes it
/// too.
template <class Body>
bool tryLoad(Body&& body)
{
    try {
        body();
        DefinitionTrail::noteOutcome(true);
        return true;
    } catch (const DefinitionError&) {
        DefinitionTrail::noteOutcome(false);
        return false;
    }
}
