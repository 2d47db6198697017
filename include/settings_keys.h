#pragma once

#include "platform/user_folders.h"

#include <string>

/// The user's settings: an INI file with these keys in its section "General". Needs no Qt, so that a host
/// can prepare the file.
namespace settings {

/// The product key: the settings file's name, and the user's folder of what the editor keeps that is not a
/// setting.
inline constexpr const char* kProductKey = "MARLO_QUILLON Kestra Editor";

inline constexpr const char* kDeviceNumber = "ConsoleID";
inline constexpr const char* kTransmitInterval = "DumpTransmitInterval";
inline constexpr const char* kVerticalDials = "VerticalDials";
inline constexpr const char* kInputPortName = "InPort";
inline constexpr const char* kInputPortId = "InGuid";
inline constexpr const char* kOutputPortName = "OutPort";
inline constexpr const char* kOutputPortId = "OutGuid";
inline constexpr const char* kConsoleInputPortName = "InRPort";
inline constexpr const char* kConsoleInputPortId = "InRGuid";
inline constexpr const char* kConsoleOutputPortName = "OutRPort";
inline constexpr const char* kConsoleOutputPortId = "OutRGuid";
inline constexpr const char* kMidiChannel = "MidiCh";
inline constexpr const char* kVoiceSearchMode = "VoiceSeachMode"; // Stored files spell it so.

inline std::filesystem::path file()
{
    return platform::configFolder() / (std::string(kProductKey) + ".conf");
}

} // namespace settings
