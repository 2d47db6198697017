#pragma once

#include "platform/transport/uuid.h"

// Saved window layouts name these ids, so they never change.
inline constexpr QUuid GUID_DialogsAddOn =
    toQUuid(makeGuid(0xAE211843, 0xB57A, 0x4086, 0xBAAC, 0xF00BDE363DEF));
inline constexpr QUuid GUID_LayerAddOn =
    toQUuid(makeGuid(0x48DCE9D2, 0xA77A, 0x4419, 0x857C, 0xBDD23BF982C3));
inline constexpr QUuid GUID_CommonDetailAddOn =
    toQUuid(makeGuid(0x77726EBE, 0xEBF4, 0x47CD, 0x8F5C, 0x1CB9FEB94E69));
inline constexpr QUuid GUID_PartDetailAddOn =
    toQUuid(makeGuid(0xCD2EA756, 0x3B25, 0x4EB1, 0x8B46, 0x081969FD8EF2));

/// A voice library's add-on, which this editor does not ship: opening it has no effect.
inline constexpr QUuid GUID_LibraryEditor =
    toQUuid(makeGuid(0x93C4E1B7, 0x5F28, 0x4D6A, 0xA071, 0x3B8E52D9C6F4));

/// The extensions that the memory service and other add-ons open. A part is counted from 0.
namespace ExtensionIndex {

/// Of `GUID_LayerAddOn`.
inline constexpr int kMixer = 1;

/// Of `GUID_CommonDetailAddOn`.
inline constexpr int kCommonDetail = 1;

/// Of `GUID_PartDetailAddOn`: add the part. The exclusive entries close the other parts' windows.
inline constexpr int kFirstPartDetail = 1;
inline constexpr int kFirstExclusivePartDetail = 17;

/// Of `GUID_DialogsAddOn`. Add the part to `kFirstVoiceList`.
inline constexpr int kSetup = 5;
inline constexpr int kArpeggioList = 10;
inline constexpr int kSave = 15;
inline constexpr int kFirstVoiceList = 17;
inline constexpr int kSendEditedVoice = 34;
inline constexpr int kSendStoredVoice = 36;

} // namespace ExtensionIndex
