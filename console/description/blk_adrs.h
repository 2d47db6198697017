#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QString>

#include <optional>

class CMidiFormat;

using LIBVCEDATA_ADRS = TypedAddress;
using LIBVCEDATA = std::vector<LIBVCEDATA_ADRS>;

/// For each voice type, the blocks that make up a voice, in the order of its dump and of a library file.
class KVCONSOLE_EXPORT CBlkAdrs {
public:
    /// Before `load`. The formats outlive this object.
    void setMidiFormat(const CMidiFormat& formats) { m_formats = &formats; }
    bool load(const QString& path);
    void clear() { m_lists.clear(); }

    /// Empty for a list that does not exist.
    std::span<const LIBVCEDATA_ADRS> addresses(int list) const;
    int addressCount(int list) const { return static_cast<int>(addresses(list).size()); }
    std::optional<LIBVCEDATA_ADRS> address(int list, int row) const;

private:
    const CMidiFormat* m_formats = nullptr;
    std::vector<LIBVCEDATA> m_lists;
};
