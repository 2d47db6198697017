/*
 * Formats the raw value bytes of a parameter as text, by a style number that selects either a
 * formula or a table. Formulas are fixed in this code; tables are read by `load` from the
 * definition file, with names of plug-in boards mixed in, or come from the board selected at the
 * time of the call. Tables are searched by a hex key made from the value bytes, so the keys stored
 * by `readStyle` and those built by `keyOf` must have the same form. A value without a text yields
 * none, and the caller decides what to show instead.
 */
#include "console/description/disp_style.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/editor_blk.h"
#include "console/description/indexing.h"
#include "console/description/plug_in_board_blk.h"

namespace {

constexpr const char* kStyleList = "DispStyleList";
constexpr const char* kBoardNameStyle = "PlugInBoardName";
constexpr const char* kVoiceFileStyle = "PlugInVoiceFileName";

// The styles whose formula is more than a factor and an offset; `builtinText` tries these before
// the linear table.
enum BuiltinStyle {
    FourNibbleDistance = 1,
    TwoNibbleDistance = 2,
    PaddedFromOne = 3,
    Padded = 4,
    PaddedAlt = 5,
    Tenths = 6,
    Hundredths = 7,
};

/// A built-in style that shows `factor * value + offset`.
struct LinearStyle {
    int style;
    int factor;
    int offset;
};

constexpr LinearStyle kLinearStyles[] = {
    {8, 1, -64},      {9, 1, -128},     {10, 1, -256},     {11, 3, -192},   {12, 1, -100},   {13, 1, -200},
    {14, 2, 0},       {15, 3, 0},       {16, 1, 64},       {17, 1, 128},    {18, 1, 256},    {19, 3, 192},
    {20, 1, 100},     {21, 1, 200},     {22, 1, 1},        {23, -1, 0},     {24, 1, -512},   {25, 1, -1024},
    {26, 1, -2048},   {27, 1, -4096},   {28, 1, -8192},    {29, 1, -16384}, {30, 1, -32768}, {31, 1, -65536},
    {33, 1, -262144}, {34, 1, -524288}, {35, 1, -1048576}, {36, 10, 0},     {37, 100, 0},
};

std::optional<QString> linearText(int style, std::uint32_t value)
{
    const auto* found = std::ranges::find(kLinearStyles, style, &LinearStyle::style);
    if (found == std::end(kLinearStyles))
        return std::nullopt;
    // The sum is made in 64 bits and its low 32 are then read as signed. Style 11 shows 65 as 3 *
    // 65 - 192 = 3, and style 22 shows FFFFFFFF as 0, since that value counts as -1.
    return QString::number(static_cast<std::int32_t>(qint64{found->factor} * value + found->offset));
}

std::optional<QString> distanceText(ByteView value, int nibbleCount, int centre)
{
    constexpr int kNibbleValues = 16;
    const auto nibbles = sliceOf(value, 0, nibbleCount);
    if (!nibbles)
        return std::nullopt;
    int number = 0;
    // Each byte carries one hexadecimal digit, the highest first. With four bytes and the centre
    // 1024, 00 04 01 00 is 1040 and shows 16; 00 03 0F 00 is 1008 and shows 16 too, as the side of
    // the centre is dropped.
    for (const std::uint8_t nibble : *nibbles)
        number = number * kNibbleValues + nibble;
    return QString::number(std::abs(number - centre));
}

std::optional<QString> paddedText(ByteView value, int offset)
{
    constexpr int kColumns = 3;
    if (value.empty())
        return std::nullopt;
    // Only the first byte counts. Short numbers get leading blanks to fill three columns: 0 with
    // an offset of 1 becomes two blanks and "1".
    return QString::number(value.front() + offset).rightJustified(kColumns);
}

QString fractionText(std::uint32_t value, float divisor, int decimals)
{
    return QString::number(static_cast<float>(value) / divisor, 'f', decimals);
}

QByteArray keyOf(ByteView value)
{
    // The bytes 01 0A give "010A". Keys from the file are stored as written, so they match only in
    // this upper-case form without separators.
    return toByteArray(value).toHex().toUpper();
}

DSOBJ readStyle(const QByteArray& name, const DefinitionSection& section, const CPlugInBoardBlk& boards)
{
    const bool namesBoards = name == kBoardNameStyle || name == kVoiceFileStyle;
    DSOBJ style{name, static_cast<std::uint8_t>(section.number("szPrm")), {}};
    // An empty style still takes its place in the list, because a style's number follows from its
    // position there.
    if (section.count() == 0 && (!namesBoards || boards.boardCount() == 0))
        return {name, 0, {}};

    // A repeated value takes the later text.
    for (DefinitionRecord& row : namesBoards ? std::vector{section.record(0)} : section.records()) {
        // The key is read in a statement of its own, since the order in which call arguments are
        // evaluated is not fixed and the key must be taken before the text.
        QByteArray key = row.token();
        style.texts.insert_or_assign(std::move(key), row.text());
    }
    if (namesBoards) {
        // Boards come after the file's row, so a board whose identity equals that row's key
        // replaces its text.
        for (const PLUGIN_BOARD_DATA& board : boards.boards())
            style.texts.insert_or_assign(keyOf(board.identity()),
                                         name == kBoardNameStyle ? board.name : board.voiceFile);
    }
    return style;
}

} // namespace

bool CDispStyle::load(const QString& path, const CPlugInBoardBlk& boards)
{
    clear();
    return tryLoad([&] {
        const DefinitionFile file(path);
        // The position in the list sets the style number: the first name becomes style 100, the
        // second 101.
        for (const QByteArray& name : file.section(kStyleList).items())
            m_styles.push_back(readStyle(name, file.section(name, kStyleList), boards));
    });
}

const DSOBJ* CDispStyle::fileStyle(int index) const
{
    return elementAt(m_styles, index);
}

std::optional<QString> CDispStyle::text(int style, ByteView value, const CEditorBlk* blocks) const
{
    return style >= kFirstFileStyle ? tableText(style, value, blocks) : builtinText(style, value);
}

std::optional<QString> CDispStyle::tableText(int style, ByteView value, const CEditorBlk* blocks) const
{
    if (style < kFirstFileStyle)
        return std::nullopt;
    const DSOBJ* table = fileStyle(style - kFirstFileStyle);
    // The file's own tables go first, and the board is asked only where they have no such index.
    // Style 503 then means the selected board's table 3.
    if (!table && blocks && blocks->boardTable())
        table = blocks->boardTable()->selectedDispStyle(style - kFirstBoardStyle);
    if (!table)
        return std::nullopt;

    // With two significant bytes, the value 00 00 01 05 is looked up as "0105". A value no longer
    // than that is used whole.
    if (table->significantBytes != 0 && table->significantBytes < std::ssize(value))
        value = value.last(table->significantBytes);
    const auto found = table->texts.find(keyOf(value));
    return found == table->texts.end() ? std::nullopt : std::optional(found->second);
}

std::optional<QString> CDispStyle::builtinText(int style, ByteView value)
{
    switch (style) {
    case FourNibbleDistance:
        return distanceText(value, 4, 1024);
    case TwoNibbleDistance:
        return distanceText(value, 2, 128);
    case PaddedFromOne:
        return paddedText(value, 1);
    case Padded:
    case PaddedAlt:
        return paddedText(value, 0);
    case Tenths:
        return fractionText(rawValue(value), 10, 1);
    case Hundredths:
        return fractionText(rawValue(value), 100, 2);
    default:
        // Any number not handled above ends here, and one that the linear table lacks as well
        // gives no text.
        return linearText(style, rawValue(value));
    }
}

std::uint32_t CDispStyle::rawValue(ByteView value)
{
    // The cut to four bytes makes the result fit 32 bits; of 01 02 03 04 05 the last byte is
    // ignored.
    return static_cast<std::uint32_t>(
        bytesToValue(value.first(std::min(value.size(), sizeof(std::uint32_t)))));
}
