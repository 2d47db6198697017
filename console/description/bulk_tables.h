#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QString>

#include <optional>

class CMidiFormat;

/// The addresses that are `base` but for the bytes that run from `low` to `high`. All have the type's length.
struct BulkAddressItem {
    int type = 0;
    Address base;
    Address low;
    Address high;
    bool framed = false; ///< In a request: the answer is a header, blocks and a footer, not a single block.
};

/// The address of the empty dumps that begin or end a frame.
struct HEADERCTR {
    int type = 0;
    Address pattern;
    Address low;
    Address high;

    // Only in the header and hooter tables.
    int numberPosition = 0; ///< The address byte that carries the voice number.
    int kind = 0;           ///< The category that it announces.
};

struct BULKREQ {
    QString name;
    std::vector<BulkAddressItem> items;
};

struct BulkRequestList {
    int timeOut = 0;
    int waitTime = 0;
    std::vector<BULKREQ> entries;
};

/// A bank that can be sent.
struct BULKOUT {
    QString name;
    std::vector<int> items; ///< Valid indexes into `BulkTables::dumpItems`.

    // The frame of a multiple bulk.
    std::optional<HEADERCTR> multipleHeader;
    std::optional<HEADERCTR> multipleFooter;
};

/// How the voices of one category are sent.
struct BULKOUTITEM {
    int libraryCategory = 0; ///< 0 in the current list.
    int blockSize = 0;
    bool controlSend = true; ///< Each voice is framed by the header and the hooter.
    HEADERCTR header;
    HEADERCTR hooter;
    std::vector<BulkAddressItem> dumpItems;
    std::vector<BulkAddressItem> parameterChanges; ///< Only in the current list.
};

struct EDITBUFFSEL_DATA {
    static constexpr int kNoValue = -1;

    int type = 0;
    Address address;
    Bytes data;
    int value = kNoValue;
};

/// The parameter changes that put the instrument's edit buffer on the right memory for a voice.
struct EDITBUFFSEL {
    int waitTime = 0;
    std::vector<EDITBUFFSEL_DATA> items;
};

/// What a definition file says about bulk dumps.
struct KVCONSOLE_EXPORT BulkTables {
    std::vector<HEADERCTR> headers;
    std::vector<HEADERCTR> hooters;
    BulkRequestList requests;
    std::vector<BULKOUT> banks;
    std::vector<BULKOUTITEM> dumpItems;
    std::vector<BULKOUTITEM> currentList; ///< By voice type.
    int editBufferSelectMode = 0;
    std::vector<EDITBUFFSEL> editBufferSelects;
    int multipleWaitTime = 0;
    int presetMode = 0;
    QString presetFile;
    int explanationNumber = 0;
    BulkRequestList presetRequests; ///< Empty unless it could be read whole.

    /// Nothing when a required table is missing or faulty.
    static std::optional<BulkTables> load(const QString& path, const CMidiFormat& formats);
};
