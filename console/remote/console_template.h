#pragma once

// What a console template and "parts.ini" say. docs/definition-files.md describes both files.

#include "console/description/address.h"
#include "console/description/str_array.h"
#include "console/remote/route.h"

#include <vector>

/// In an index field: there is none. In a condition: anything will do.
inline constexpr int kNone = -1;
inline constexpr int kAny = -1;

inline constexpr int kKeyCount = 61;
inline constexpr int kStripCount = 8;
inline constexpr int kFaderCount = kStripCount + 1;
inline constexpr int kEncoderCount = 8;

struct KEY_INFO {
    int index = 0;
    std::uint8_t keyId = 0; ///< The note of the key and of its lamp.
    std::uint8_t pressValue = 0;
    std::uint8_t lampValue = 0;
};

/// Checked but never consulted: a fader is known by the channel of its pitch bend.
struct FADER_INFO {
    int index = 0;
    std::uint8_t statusByte = 0;
};

struct ENCODER_INFO {
    int index = 0;
    std::uint8_t encoderId = 0;
    int steps = 0; ///< Turned and not yet carried out; negative is down.
};

/// One field of the display. A span counts the fields that the widest text laid here has covered.
struct LCD_ADDR_LIST {
    std::uint8_t firstLineAddress = 0;
    std::uint8_t secondLineAddress = 0;
    int firstLineSpan = 0;
    int secondLineSpan = 0;
};

/// The parameters of one fader, in the first bank and in the second.
struct FADER_ADDR_INFO {
    Address first;
    Address second;
};

struct KEY_ON_JUMP_INFO {
    int lampCondition = kAny; ///< Whether the lamp of the view key must be lit: 1 or 0.
    int keyIndex = 0;
    int heldKeyIndex = kNone;
    Route route;
};

/// A knob: the index of its push key, and the id of its encoder.
struct KNOB_COMB_INFO {
    int first = 0;
    int second = 0;
};

struct DISP_STYLE {
    int value = 0;
    QString displayText;
};

struct DISP_STYLE_INFO {
    QString name;
    int paramSize = 0;
    std::vector<DISP_STYLE> rows; ///< Of several for one value the last counts.
};

struct BIT_MASK {
    Bytes bytes;
    int maskValue = 0;
};

/// What a field shows while its parameter has no value.
struct InvalidFilling {
    enum class Type { Character = 0, Text = 1 };

    Type type = Type::Character;
    QChar character = u' ';
    QString text;
};

/// A fixed label on the first line.
struct CONST_STR_INFO {
    int bank = kAny;
    int field = 0;
    QString text;
};

/// A parameter that a window shows and a knob edits.
struct PARAM_STR_INFO {
    int knob = 0;
    bool pushToggles = false;
    int field = 0;
    int width = 0; ///< In fields.
    std::int16_t midiFormat = 0;
    Address address;     ///< As long as the template wrote it.
    int specialCode = 0; ///< A `SpecialKind` in the high half, its argument in the low.
    int bitMask = kNone;
    int dispStyle = kNone; ///< One of the template's styles, not of the map's.
    bool useOwnText = false;
    QString text;

    bool showsOwnText() const { return useOwnText && !text.isEmpty(); }
};

struct VARIA_STR_INFO : PARAM_STR_INFO {
    int bank = kAny;
};

/// What both kinds of window have.
struct WindowFormat {
    std::int16_t midiFormat = 0;
    CStrArray sendMsg1; ///< Sent when the window is entered.
    CStrArray sendMsg2; ///< Sent when it is left.
};

/// One parameter across the parts of a bank.
struct PART_WINDOW_FORMAT : WindowFormat {
    std::vector<CONST_STR_INFO> valueConsts;
    std::vector<VARIA_STR_INFO> valueVarias;
    std::vector<CONST_STR_INFO> nameConsts;
    std::vector<VARIA_STR_INFO> nameVarias;
};

/// Several parameters, whatever the bank.
struct COMMON_WINDOW_FORMAT : WindowFormat {
    int labelField = 0;
    QString labelText;
    std::vector<PARAM_STR_INFO> params;
};

struct WIND_FORM_INFO {
    static constexpr int kPartWindow = 0;
    static constexpr int kCommonWindow = 1;

    int type = 0;
    Route savedRoute; ///< Where the last tree of this format was left.
};

/// A window of an unknown type has neither format.
struct WINDOW_INFO {
    QString name;
    int type = 0;
    std::optional<PART_WINDOW_FORMAT> partFormat;
    std::optional<COMMON_WINDOW_FORMAT> commonFormat;
};

/// A window, or a group of further entries.
struct windowTreeStruct {
    std::vector<windowTreeStruct> children;
    int window = kNone;
    int dispShiftNum = kNone; ///< The page of a group at which the quick page walk stops.

    bool isWindow() const { return window != kNone; }
};

struct TOP_WINDOW_TREE {
    static constexpr int kMasterPosition = kStripCount;

    std::vector<windowTreeStruct> children;
    int formatIndex = 0;
    int lampState = 0; ///< The tree serves while the lamp of the view key is dark (0) or lit (1).
    int partPosition = kAny;
    int bank = kAny;
    int window = kNone; ///< When the tree is a single window.
    QString name;
    std::int8_t displayNumber = 0; ///< The editor's window that goes with the tree.
};

/// A range of values that share a name and a display style of the map.
struct PARAM_SELECT_CATEGORY_DATA {
    QString name;
    QString name2;
    int minimum = 0;
    int maximum = 0;
    int dispStyle = 0;
};

using CategoryLists = std::array<std::vector<PARAM_SELECT_CATEGORY_DATA>, 10>;

struct ConsoleTemplate {
    QString path;
    CStrArray initItems;
    std::vector<KEY_INFO> keys;
    std::vector<FADER_INFO> faders;
    std::vector<ENCODER_INFO> encoders;
    int bankCount = 1;
    std::vector<LCD_ADDR_LIST> lcdFields;

    std::int16_t masterFaderFormat = 0;
    Address masterFaderAddress;
    std::int16_t partFaderFormat = 0;
    std::vector<FADER_ADDR_INFO> faderAddresses;

    std::vector<WIND_FORM_INFO> windowFormats;
    std::vector<WINDOW_INFO> windows;
    std::vector<TOP_WINDOW_TREE> trees;
    Route initialRoute;
    std::vector<KEY_ON_JUMP_INFO> keyJumps;
    std::vector<KNOB_COMB_INFO> knobs;

    int displayTime = 0; ///< Milliseconds for which a temporary display stays up.
    InvalidFilling invalidFilling;
    std::vector<std::optional<DISP_STYLE_INFO>> styles; ///< A style that could not be read is left empty.
    std::vector<BIT_MASK> bitMasks;
    CategoryLists categories;
};
