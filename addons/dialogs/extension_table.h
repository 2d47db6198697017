#pragma once

#include "addons/common/open_extension.h"
#include "include/extension_info.h"

/// The extensions of the dialogs add-on. Other libraries and saved layouts know these numbers.
enum class DialogsExtension : int {
    Manual = 1,
    About = 2,
    ReceiveVoices = 3,
    ReceiveMulti = 4,
    Setup = ExtensionIndex::kSetup,
    TransmitVoices = 6,
    TransmitMulti = 7,
    VoiceCategories = 8,
    ReceivePresets = 9,
    Arpeggio = ExtensionIndex::kArpeggioList,
    Toolbar = 11,
    New = 12,
    Open = 13,
    Import = 14,
    Save = ExtensionIndex::kSave,
    Close = 16,
    FirstPartVoice = ExtensionIndex::kFirstVoiceList,
    LastPartVoice = 32,
    SaveAs = 33,
    MonitorEditedVoice = ExtensionIndex::kSendEditedVoice,
    MonitorStoredVoice = ExtensionIndex::kSendStoredVoice,
    Store = 37,
    DrumKeyWave = 38,
    NormalPhrase = 39,
    DrumPhrase = 40,
    PluginPhrase = 41,
    FirstElementWave = 42,
    LastElementWave = 45,
    FirstArpeggioVariation = 46,
    LastArpeggioVariation = 50,
};

constexpr int indexOf(DialogsExtension extension)
{
    return static_cast<int>(extension);
}

inline constexpr int kDialogsExtensionCount = indexOf(DialogsExtension::LastArpeggioVariation);

/// The record of any index; one that names no extension is a command without a name.
ExtensionInfo dialogsExtensionRecord(DialogsExtension extension);

/// [GUI thread] Does nothing without services.
void openExtension(IClientServices* services, DialogsExtension extension);
