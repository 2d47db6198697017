#pragma once

class IClientServices;
class QUuid;

/// The extensions by which one add-on calls on another. A part is counted from 0.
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
inline constexpr int kFirstVoiceList = 17;

} // namespace ExtensionIndex

/// [GUI thread] Opens and activates a window, or runs a command. Does nothing without services.
void openExtension(IClientServices* services, const QUuid& addOnId, int index);
