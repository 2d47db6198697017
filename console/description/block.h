#pragma once

#include "console/description/address.h"
#include "console/description/str_array.h"
#include "console/export.h"

/// One range of addresses of a block, repeated for each instance: the same parameters for every part, say.
struct KVCONSOLE_EXPORT BLKADRINFO {
    Address low; ///< Empty in a group that holds nothing.
    Address high;
    Address counterMinimum; ///< The positions at which these two differ count the instances.
    Address counterMaximum;
    int stride = 0; ///< Bytes between two instances in the block's images.

    bool holds(const Address& address) const;

    /// The same address in instance 0, which is how parameters know it.
    Address normalized(const Address& address) const;

    /// Of an address that the group holds.
    int instanceIndex(const Address& address) const;

    /// 0 when a counter runs backwards. May be huge: check it before allocating by it.
    qint64 instanceCount() const;
};

/// One parameter of a block. Links change its range, name and styles for each instance on its own.
struct BLKPRM {
    static constexpr int kNoLink = -1;

    Address address; ///< Of instance 0; empty in a record that no line filled.
    int group = 0;
    int offset = 0; ///< Of instance 0 in the block's images.
    int byteCount = 0;
    int loadedByteCount = 0; ///< The room in the images; a link may make `byteCount` less.
    int link = kNoLink;
    std::vector<Bytes> minimum; ///< Device bytes.
    std::vector<Bytes> maximum;
    CStrArray names;
    std::vector<short> assignStyles;
    std::vector<short> displayStyles;
};

/// One block of the instrument's memory. A copy has images of its own, so hand out references.
struct KVCONSOLE_EXPORT BLK {
    int MemSize = 0;
    int midi = 0;       ///< The MIDI type of its addresses.
    int midiformat = 0; ///< The MIDI type of its parameter changes.
    int lineCount = 0;  ///< The bytes of one instance, and so of one dump.
    QString Name;
    std::vector<BLKADRINFO> groups;
    std::vector<BLKPRM> parameters;
    unsigned attribute = 0;

    Bytes defaultImage;
    Bytes currentImage; ///< The instrument's memory as the editor knows it.
    Bytes storedImage;

    /// The first group that holds the address, or null.
    const BLKADRINFO* groupOf(const Address& address) const;
};

/// The attributes of one instance of a parameter.
struct BLKPRM_INFO {
    /// The parameter means nothing at present.
    static constexpr int kNoDisplayStyle = -1;

    int byteCount = 0;
    int link = BLKPRM::kNoLink;
    int assignStyle = 0;
    int displayStyle = 0;
    QString name;
    Bytes minimum;
    Bytes maximum;
};
