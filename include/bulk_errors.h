#pragma once

#include <iterator>

/// The untranslated texts of the codes that the memory service's `bulkRcvErrorOccurred` carries, by code
/// from 1. The last is a transmission's, the others a reception's. Their context is "@default".
inline constexpr const char* kBulkErrorTexts[] = {"Bulk Data Checksum Error!", "Bulk Data Byte Count Error!",
                                                  "Bulk Data Number Error!",
                                                  "Bulk Data Not Sent: A Byte Is Above 7F!"};

/// Null for a code that has no text.
inline constexpr const char* bulkErrorText(int code)
{
    return code >= 1 && code <= static_cast<int>(std::size(kBulkErrorTexts)) ? kBulkErrorTexts[code - 1]
                                                                             : nullptr;
}
