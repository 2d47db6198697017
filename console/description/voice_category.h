#pragma once

#include "console/description/address_fields.h"

#include <QString>

/// One block of a stored voice.
struct VCEMEM_ADRS : TypedAddress {
    int offset = 0; ///< Within the voice.
    int length = 0;
};

/// The memory area of a category. It has none while `maximumSize` is 0.
struct VCEMEM_MEM_INFO : TypedAddress {
    int maximumSize = 0;
};

/// A bank of voices that are all made of the same blocks.
struct VCEMEM_INFO {
    static constexpr int kNone = -1;

    QString name;
    int edit = 0;    ///< Not 0 for user memory.
    int current = 0; ///< Not 0 when the block images are its only voice, and it stores none.
    TypedAddress categoryAddress;
    int categoryValue1 = 0;
    int categoryValue2 = 0;
    TypedAddress nameAddress;
    int nameLength = 0;
    int nameValue2 = 0;
    bool allowsEqualNames = true;
    int defaultVoice = 0;
    int defaultNameLength = kNone; ///< The name of an initialised voice is cut to this.
    bool preset = false;           ///< Kept in the preset cache.
    int bulkList = kNone;
    int voiceCount = 0;
    int voiceType = 0; ///< Selects its header template, its block list and its entry of the current list.
    int voiceSize = 0;
    std::vector<VCEMEM_ADRS> items;
    VCEMEM_MEM_INFO memoryArea;

    std::vector<Bytes> voices; ///< `voiceCount` times `voiceSize` bytes; none in a current category.
    Bytes initialImage;        ///< Empty unless it is editable and stores voices.
};

struct CategorySummary {
    QString name; ///< At most 63 characters.
    int voiceType = 0;
    int voiceCount = 0;
    int edit = 0;
    int nameLength = 0;
};

/// Two blocks that the instrument keeps alike.
struct VCEMEM_DUPLICATE_ADRS {
    int type = 0;
    Address first;
    Address second;
    int offset = 0; ///< The sum of the lengths of the first blocks of the pairs before it.
};

/// One template of the section "voice_memory_template".
struct PARAM_INFO {
    struct Row {
        int number = 0;
        AddressQuad addresses;
    };

    QString name;
    std::vector<Row> rows;
};

/// Where an address lies in a stored voice. Valid while the map's lock is held.
struct VoiceBlock {
    std::span<std::uint8_t> place; ///< From the address to the end of its block.
    int blockLength = 0;
    int valueLength = 0; ///< No more than `place` holds.

    ByteView value() const { return place.first(valueLength); }
};
