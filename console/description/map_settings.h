#pragma once

#include "console/description/address.h"

#include <QString>

class CMidiFormat;
class DefinitionFile;

/// Replaces the byte `position` places behind a message's template with one of the map's values.
struct ASSIGN_RULE_INFO {
    enum class Kind { InsertValue0, InsertValue1, InsertValue2, MidiChannel };

    int position = 0;
    Kind kind = Kind::InsertValue0; ///< Any other number leaves the byte alone.
};

struct ASSIGN_RULE_DATA {
    QString name;
    std::vector<ASSIGN_RULE_INFO> rows;
};

struct PARTASSIGN_DATA {
    TypedAddress target;
    Bytes data;
    int number = -1;
};

/// What a definition file says about its map as a whole. The editor itself acts only on the name terminator
/// and the assign rules.
struct MapSettings {
    struct VoiceMode {
        Bytes format;
        int dataPosition = 0;
        std::uint8_t on = 0;
        std::uint8_t off = 0;
    };
    struct PartMode {
        std::uint8_t partMaximum = 0;
        std::uint8_t boardMaximum = 0;
        int automaticMidiChannel = 0;
        int dataPosition = 0;
        int dataStatus = 0;
        int waitTime = 0;
        std::vector<PARTASSIGN_DATA> assignments;
    };
    struct VoiceNameRules {
        char terminator = ' ';
        Bytes invalidCodes;
        Bytes invalidFirstCodes;
    };

    int editMode = 0;
    int voiceMode = 0;
    int partMode = 0;
    int storeMode = 0;
    std::array<int, 2> libraryMode{};
    std::array<int, 2> initialEdit{-1, -1};
    QString initialFile;
    bool customMode = false;
    int saveMode = 0;
    VoiceMode voiceModeRecord;
    PartMode partModeRecord;
    VoiceNameRules voiceNames;
    std::vector<int> disabledCommands;
    std::vector<ASSIGN_RULE_DATA> assignRules;
};

/// Throws a `DefinitionError`.
MapSettings readMapSettings(const DefinitionFile& file, const CMidiFormat& formats);
