/*
 * Translates parameter bytes between the device's form and a plain big-endian value. Types below
 * `kFirstStyle` go through the packing functions; from there on, a type selects a style, the
 * style's `dataIndex` selects a pattern list, and the value is a position in that list. The styles
 * and the pattern lists are loaded separately, and a pattern conversion needs both. Loading fills
 * the two tables, and the const conversions only read them.
 */
#include "console/description/asgn_style.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/value_packing.h"

namespace {

constexpr const char* kPatternListNames = "AssignStyleDataList";
constexpr const char* kBoardPatternList = "PlugInBoardType";

/// Two types have a value that is shorter than their device bytes. It stands last, so that all the value
/// bytes read as the right number.
std::size_t paddingOf(int type, std::size_t byteCount)
{
    // Four nibbles make a value of two bytes, so four device bytes leave a padding of 2. With
    // fewer bytes than the value needs, the padding is 0 rather than negative.
    const std::size_t valueLength = type == PackingType::FourNibbles  ? 2
                                    : type == PackingType::TwoNibbles ? 1
                                                                      : byteCount;
    return byteCount - std::min(valueLength, byteCount);
}

/// Cut, or padded with zeros, in front.
Bytes fitted(ByteView pattern, std::size_t byteCount)
{
    Bytes bytes(byteCount);
    // Aligned at the end: the pattern 01 02 03 becomes 02 03 in two bytes and 00 01 02 03 in four.
    std::ranges::copy_backward(pattern.last(std::min(pattern.size(), byteCount)), bytes.end());
    return bytes;
}

int patternSizeOf(const DefinitionSection& section)
{
    // Reduced to 0 to 255, so the size is never negative when patterns are read or resized by it.
    return static_cast<std::uint8_t>(section.number("prmSize"));
}

/// The empty slot, then each board.
AS_DATA readBoardPatterns(const DefinitionSection& section, const CPlugInBoardBlk& boards)
{
    require(section.has("size"), "size");
    const int patternSize = patternSizeOf(section);
    // Record 0 takes position 0, so the first board has the value 1, the second 2, and so on.
    AS_DATA list{patternSize, {section.record(0).bytes(patternSize)}};
    for (const PLUGIN_BOARD_DATA& board : boards.boards())
        list.patterns.emplace_back(board.identity()).resize(patternSize);
    return list;
}

} // namespace

std::vector<AS_INFO> AS_INFO::readList(const DefinitionFile& file)
{
    std::vector<AS_INFO> styles;
    for (DefinitionRecord& row : file.section("AssignStyleList").records()) {
        const auto next = [&] { return static_cast<short>(row.number()); };
        // The braces fix the order of the three reads: minimum, maximum, data index.
        styles.push_back({next(), next(), next()});
    }
    return styles;
}

AS_DATA AS_DATA::read(const DefinitionSection& section)
{
    AS_DATA list{patternSizeOf(section), {}};
    for (DefinitionRecord& row : section.records())
        list.patterns.push_back(row.bytes(list.patternSize));
    return list;
}

bool CAsgnStyle::load(const QString& path, const CPlugInBoardBlk& boards)
{
    clear();
    return loadStyleList(path) && loadPatternLists(path, boards);
}

bool CAsgnStyle::loadStyleList(const QString& path)
{
    // The member is assigned only after the whole list has been read, so a read that is broken off
    // leaves the earlier styles in place.
    return tryLoad([&] { m_styles = AS_INFO::readList(DefinitionFile(path)); });
}

bool CAsgnStyle::loadPatternLists(const QString& path, const CPlugInBoardBlk& boards)
{
    // Unlike the styles, these lists are replaced one at a time: a read that is broken off leaves
    // the lists completed before it.
    m_patternLists.clear();
    return tryLoad([&] {
        const DefinitionFile file(path);
        for (const QByteArray& name : file.section(kPatternListNames).items()) {
            const DefinitionSection section = file.section(name, kPatternListNames);
            // Lists are kept in the order of their names in the file, since `dataIndex` counts
            // them by position. Skipping one would shift all later lists.
            m_patternLists.push_back(name == kBoardPatternList ? readBoardPatterns(section, boards)
                                                               : AS_DATA::read(section));
        }
    });
}

std::optional<Bytes> CAsgnStyle::decode(int type, ByteView device) const
{
    if (type >= kFirstStyle)
        return findPattern(type - kFirstStyle, device);
    Bytes value(device.size());
    // The value is written behind the padding, whose bytes stay zero. Four nibbles fill only bytes
    // 2 and 3 of a four-byte result.
    if (!unpackValue(type, device, std::span(value).subspan(paddingOf(type, value.size()))))
        return std::nullopt;
    return value;
}

std::optional<Bytes> CAsgnStyle::encode(int type, ByteView value) const
{
    if (type >= kFirstStyle)
        return patternBytes(type - kFirstStyle, value);
    Bytes device(value.size());
    // The reverse of `decode`: the padding in front of the value is passed over, and whatever it
    // holds is ignored.
    if (!packValue(type, value.subspan(paddingOf(type, value.size())), device))
        return std::nullopt;
    return device;
}

std::optional<Bytes> CAsgnStyle::minValue(int type, ByteView deviceMinimum) const
{
    return limit(type, deviceMinimum, &AS_INFO::minimum);
}

std::optional<Bytes> CAsgnStyle::maxValue(int type, ByteView deviceMaximum) const
{
    return limit(type, deviceMaximum, &AS_INFO::maximum);
}

std::optional<Bytes> CAsgnStyle::limit(int type, ByteView device, short AS_INFO::*which) const
{
    // A packed type has its limits in device bytes, which are decoded like any other value. For a
    // style, only the length of the given bytes matters.
    if (type < kFirstStyle)
        return decode(type, device);
    // Type 103 is style 3.
    const AS_INFO* style = elementAt(m_styles, type - kFirstStyle);
    return style ? std::optional(valueToBytes(style->*which, device.size())) : std::nullopt;
}

std::optional<Bytes> CAsgnStyle::findPattern(int style, ByteView device) const
{
    const AS_DATA* list = patternsOf(style);
    if (!list)
        return std::nullopt;
    // The first match wins, so when two patterns agree after fitting, the later one is never
    // reported, though `patternBytes` can still send it.
    const auto found = std::ranges::find_if(list->patterns, [&](const Bytes& pattern) {
        return std::ranges::equal(fitted(pattern, device.size()), device);
    });
    if (found == list->patterns.end())
        return std::nullopt;
    return valueToBytes(static_cast<int>(found - list->patterns.begin()), device.size());
}

std::optional<Bytes> CAsgnStyle::patternBytes(int style, ByteView value) const
{
    const AS_DATA* list = patternsOf(style);
    const Bytes* pattern = list ? elementAt(list->patterns, valueIndex(value)) : nullptr;
    return pattern ? std::optional(fitted(*pattern, value.size())) : std::nullopt;
}

std::uint32_t CAsgnStyle::valueIndex(ByteView value)
{
    // Unsigned, so that a value with its top bit set becomes a very large index and not a negative
    // one.
    return static_cast<std::uint32_t>(bytesToValue(value));
}

const AS_DATA* CAsgnStyle::patternsOf(int style) const
{
    // Two lookups, either of which may miss: the style may be unknown, or its list may not have
    // been loaded.
    const AS_INFO* info = elementAt(m_styles, style);
    return info ? elementAt(m_patternLists, info->dataIndex) : nullptr;
}
