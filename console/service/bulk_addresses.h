#pragma once

#include "console/description/bulk_tables.h"

// A range in several bytes is walked one byte at a time, from the last to the first, and not as a product.

/// What a request item asks for. While one byte runs, the others are those of the base.
KVCONSOLE_EXPORT std::vector<Address> requestAddresses(const BulkAddressItem& item);

/// The size of the item's range as a product, by which progress is reckoned. 0 when a byte runs backwards.
KVCONSOLE_EXPORT qint64 expectedRequests(const BulkAddressItem& item);

/// What a dump item sends. A byte that has run stays at its highest value.
KVCONSOLE_EXPORT std::vector<Address> dumpAddresses(const Address& base, const Address& low,
                                                    const Address& high);

/// What a header or footer announces.
struct FrameId {
    int kind = 0; ///< The voice category.
    int number = 0;

    friend bool operator==(const FrameId&, const FrameId&) = default;
};

/// By the first line of the table that matches.
std::optional<FrameId> matchFrame(std::span<const HEADERCTR> table, const Address& address);
