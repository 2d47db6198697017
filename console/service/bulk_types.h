#pragma once

#include "include/bulk_errors.h"
#include "platform/bytes.h"

enum class BulkState {
    BulkSendMulti,
    BulkSendOther,
    BulkRequestUserBank,
    BulkRequestMulti,
    BulkRequestPresets,
    BulkRequestCurrentVoice,
    BulkIdle,
};

/// Signals carry these as numbers, which `bulkErrorText` names. `ByteAbove7F` ends a transmission that would
/// have had to send a byte above 7F inside a message, before it sends anything; `OutputLost` one whose output
/// refused a message or lost some of them on the way; the others end a reception.
enum class BulkError { Checksum = 1, ByteCount = 2, Number = 3, ByteAbove7F = 4, OutputLost = 5 };
static_assert(std::size(kBulkErrorTexts) == static_cast<std::size_t>(BulkError::OutputLost));

/// As the value of a request. Any value from 0 up selects the special form, and is the interval in
/// milliseconds at which the instrument shall answer.
inline constexpr int kPlainRequest = -1;

/// The percent of a transfer's last report, and of no other.
inline constexpr int kTransferComplete = 100;

/// A voice that lies in a library file.
struct ImportedVoice {
    ByteView bytes;
    int blockList = 0; ///< The list of `CBlkAdrs` that says which blocks the bytes are.
};
