#pragma once

#include "console/description/address.h"
#include "console/description/indexing.h"

class CMidiFormat;
class DefinitionFile;

/// One switch for each part. A map whose file turns the mode off has none.
class PartFlags {
public:
    PartFlags() = default;
    explicit PartFlags(int count)
        : m_flags(count)
    {}

    bool set(int part, bool on)
    {
        std::uint8_t* flag = elementAt(m_flags, part);
        if (flag)
            *flag = on;
        return flag != nullptr;
    }

    bool test(int part) const
    {
        const std::uint8_t* flag = elementAt(m_flags, part);
        return flag && *flag;
    }

    bool any() const { return std::ranges::count(m_flags, 0) != std::ssize(m_flags); }
    void clear() { std::ranges::fill(m_flags, 0); }

private:
    Bytes m_flags;
};

/// The solo and mute switches, and for each part the parameter that silences it when it is 0.
struct PartSilence {
    PartFlags solo;
    PartFlags mute;
    int type = 0;
    std::vector<Address> addresses;

    /// While any part is soloed, the mute switches do not count.
    bool isSilent(int part) const { return solo.any() ? !solo.test(part) : mute.test(part); }
};

/// Throws a `DefinitionError`.
PartSilence readPartSilence(const DefinitionFile& file, const CMidiFormat& formats);
