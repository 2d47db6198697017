#pragma once

#include <iterator>

/// The untranslated texts of the codes that the memory service's `bulkRcvErrorOccurred` carries, by code
/// from 1. The last two are a transmission's, the others a reception's. Their context is "@default".
inline constexpr const char* kBulkErrorTexts[] = {
    "Bulk Data Checksum Error!", "Bulk Data Byte Count Error!", "Bulk Data Number Error!",
    "Bulk Data Not Sent: A Byte Is Above 7F!", "Bulk Data Not All Sent: The MIDI Output Was Lost!"};

/// Carried in the same way, but no fault of the transfer: another one, such as a total recall, has ended it.
/// A dialog that follows the transfer must then leave the other one alone.
inline constexpr int kBulkEndedByAnother = 256;

/// Null for a code that has no text.
inline constexpr const char* bulkErrorText(int code)
{
    return code >= 1 && code <= static_cast<int>(std::size(kBulkErrorTexts)) ? kBulkErrorTexts[code - 1]
                                                                             : nullptr;
}
