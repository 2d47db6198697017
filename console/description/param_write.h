#pragma once

#include "console/description/address.h"

/// What a write does besides storing the value.
struct WriteOptions {
    bool applyLinks = true;
    bool transmit = true;
    bool noHook = false; ///< Keeps a transmitted change from the console, which made it itself.
};

struct WriteResult {
    bool stored = false;
    bool linked = false; ///< Links were asked for, and the parameter has one.

    explicit operator bool() const { return stored; }
};

/// A transmitted change, as the console hears of it.
struct ParameterChange {
    int type = 0;
    Address address;
    std::int32_t value = 0; ///< The device bytes, read big-endian.
};
