#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QHash>
#include <QString>

#include <optional>

class CEditorBlk;
class CMidiFormat;

struct INITLINK {
    int addressList = 0;
    int valueMap = 0;
};

/// Derives the address of a target from that of its source.
struct INITADRS_DATA {
    int type = 0;
    Address setBits;
    Address keepMask;

    Address targetOf(const Address& source) const;
};
using INITADRS = std::vector<INITADRS_DATA>;

/// What one target becomes. The three byte strings have the target's new byte count.
struct INITDATAITEM {
    static constexpr std::uint8_t kKeepValue = 0xFF;

    short assignStyle = 0;
    short displayStyle = 0;
    QString name;
    Bytes minimum;
    Bytes maximum;
    Bytes value;

    int byteCount() const { return static_cast<int>(value.size()); }
    bool keepsValue() const { return value.empty() || value.front() == kKeepValue; }
};

/// Item i belongs to row i of an address list.
struct INITDATA {
    bool transmit = false;
    std::vector<INITDATAITEM> items;
};

/// Says what the value of a source parameter, an effect type for one, makes of other parameters.
class KVCONSOLE_EXPORT CinitLink {
public:
    struct Resolved {
        const INITADRS& rows;
        const INITDATA& dataSet;
    };

    bool loadAll(const QString& path, const CMidiFormat& formats);

    /// A one-byte value without a key of its own is looked up together with the byte before it in the block,
    /// so that a bank's LSB can stand for the whole bank.
    std::optional<Resolved> resolve(CEditorBlk& blocks, int type, const Address& source, ByteView value,
                                    int link) const;

    std::optional<int> lookupDataSet(ByteView value, int valueMap) const;

private:
    std::vector<INITLINK> m_links;
    std::vector<INITADRS> m_addressLists;
    std::vector<INITDATA> m_dataSets;
    std::vector<QHash<QByteArray, int>> m_valueMaps;
};
