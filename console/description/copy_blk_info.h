#pragma once

#include "console/description/address_fields.h"
#include "console/description/blk_adrs.h"

class DefinitionFile;

using COPY_BLKADRINFO = AddressQuad;

struct COPY_BLK_ADRS {
    int trigger = 0;
    LIBVCEDATA blocks;
};

/// The memory of one voice category.
struct COPY_BLK_INFO {
    std::array<std::uint8_t, 3> emptyVoice{};
    COPY_BLKADRINFO voiceMsb;
    COPY_BLKADRINFO voiceLsb;
    COPY_BLKADRINFO voiceProgram;
    COPY_BLKADRINFO trigger;
    std::vector<COPY_BLK_ADRS> triggers;
    int memorySize = 0;
    int memoryOffset = 0;
    COPY_BLKADRINFO checkAddresses;
    COPY_BLKADRINFO memoryAddresses;
    TypedAddress memoryBlock;
    int parameterUpdate = 0;
};

/// The sections "PrmCopyInfo0", "PrmCopyInfo1" and so on.
class KVCONSOLE_EXPORT CCopyBlkInfo {
public:
    /// Before `load`. The formats outlive this object.
    void attachMap(const CMidiFormat& formats) { m_formats = &formats; }

    /// Always true: the list ends before the first section that is missing or faulty.
    bool load(const QString& path);
    void clear() { m_entries.clear(); }

    /// 0 for an entry that does not exist.
    int memoryOffset(int entry) const;

private:
    bool loadEntry(const DefinitionFile& file, int entry);

    const CMidiFormat* m_formats = nullptr;
    std::vector<COPY_BLK_INFO> m_entries;
};
