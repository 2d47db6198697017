#pragma once

#include "console/description/definition_error.h"

#include <QtGlobal>

/// The memory, and so the time, that a loader may still spend on a file. A list can name one section many
/// times and a count can stand for absent items, so a short file could otherwise ask for gigabytes.
class ReadingAllowance {
public:
    explicit ReadingAllowance(qint64 bytes)
        : m_left(bytes)
    {}

    /// Fails the running loader when less is left.
    void spend(qint64 bytes)
    {
        require(bytes >= 0 && bytes <= m_left, "a plausible size");
        m_left -= bytes;
    }

private:
    qint64 m_left;
};
