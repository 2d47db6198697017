/*
 * Loads the tables of the initial-value links and finds what a source's value selects in them. A
 * link holds the index of an address list and that of a value map, and the map turns the value's
 * hex text into the index of a data set. `resolve` follows these indexes and gives up at the first
 * that leads nowhere. Its result refers to the tables instead of copying them, so it must not be
 * kept across another `loadAll`.
 */
#include "console/description/init_link.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/editor_blk.h"
#include "console/description/midi_format.h"

#include <limits>

namespace {

constexpr int kMaxByteCount = std::numeric_limits<std::uint8_t>::max();

INITADRS readAddressList(const DefinitionSection& section, const CMidiFormat& formats)
{
    INITADRS rows;
    for (DefinitionRecord& row : section.records()) {
        const int type = row.number();
        const int length = formats.addressLength(type);
        // The type has to be read first, since the length of both addresses depends on it. Braces
        // evaluate from left to right, so the first address becomes `setBits` and the second
        // `keepMask`.
        rows.push_back({type, row.address(length), row.address(length)});
    }
    return rows;
}

INITDATAITEM readItem(const DefinitionSection& section, int firstLine)
{
    DefinitionRecord first = section.record(firstLine);
    const int byteCount = requireRange(first.hexNumber(), 0, kMaxByteCount, "byte count");
    INITDATAITEM item;
    if (byteCount == 0)
        return item;

    const auto readByte = [&](DefinitionRecord& line) {
        for (Bytes* bytes : {&item.minimum, &item.maximum, &item.value})
            bytes->push_back(static_cast<std::uint8_t>(line.hexNumber()));
    };
    readByte(first);
    // An item takes one line per byte, each with a minimum, a maximum and a value. Lines with 00,
    // 01, 05 and 00, 7F, 10 give the minimum 00 00, the maximum 01 7F and the value 05 10. Later
    // lines have a leading column to skip, where the first has the byte count.
    for (int byte = 1; byte < byteCount; ++byte) {
        DefinitionRecord line = section.findRecord(firstLine + byte).value_or(DefinitionRecord());
        line.skip();
        readByte(line);
    }
    // `first` has kept its place behind its three bytes, so the styles and the name are still to
    // come there.
    item.assignStyle = static_cast<short>(first.number());
    item.displayStyle = static_cast<short>(first.number());
    item.name = first.text();
    return item;
}

INITDATA readDataSet(const DefinitionSection& section)
{
    DefinitionRecord head = section.record("prmSize");
    const int itemCount = head.number();
    require(itemCount >= 0, "prmSize");
    INITDATA dataSet{head.number() != 0, {}};

    const int lineCount = section.count();
    for (int line = 0; line < lineCount && std::ssize(dataSet.items) < itemCount;) {
        INITDATAITEM item = readItem(section, line);
        // An item without bytes uses up no line, so every item after it would be the same.
        if (item.byteCount() == 0)
            break;
        line += item.byteCount();
        dataSet.items.push_back(std::move(item));
    }
    return dataSet;
}

QHash<QByteArray, int> readValueMap(const DefinitionSection& section)
{
    QHash<QByteArray, int> dataSets;
    for (DefinitionRecord& entry : section.records()) {
        const QByteArray key = entry.token();
        // The first entry for a key wins, and later ones are ignored.
        if (!dataSets.contains(key))
            dataSets.insert(key, entry.number());
    }
    return dataSets;
}

} // namespace

Address INITADRS_DATA::targetOf(const Address& source) const
{
    Address target = setBits;
    for (std::size_t i = 0; i < target.size(); ++i)
        target.set(i, (source[i] & keepMask[i]) | setBits[i]);
    return target;
}

bool CinitLink::loadAll(const QString& path, const CMidiFormat& formats)
{
    *this = {};
    return tryLoad([&] {
        const DefinitionFile file(path);
        for (DefinitionRecord& row : file.section("InitLinkList").records())
            m_links.push_back({row.number(), row.number()});
        for (const DefinitionSection& section : file.sectionsListedIn("Init adrs"))
            m_addressLists.push_back(readAddressList(section, formats));
        for (const DefinitionSection& section : file.sectionsListedIn("Init data"))
            m_dataSets.push_back(readDataSet(section));
        for (const DefinitionSection& section : file.sectionsListedIn("InitDataMapList"))
            m_valueMaps.push_back(readValueMap(section));
    });
}

std::optional<CinitLink::Resolved> CinitLink::resolve(CEditorBlk& blocks, int type, const Address& source,
                                                      ByteView value, int link) const
{
    const INITLINK* found = elementAt(m_links, link);
    const INITADRS* rows = found ? elementAt(m_addressLists, found->addressList) : nullptr;
    if (!rows)
        return std::nullopt;

    // The value's own key goes first. For a value of 05 after a byte of 01, the map is asked for
    // "05" and, only if that is absent, for "0105".
    std::optional<int> index = lookupDataSet(value, found->valueMap);
    if (!index && value.size() == 1) {
        if (const auto before = blocks.readParamBytesAt(type, source, -1))
            index = lookupDataSet(std::array{before->front(), value.front()}, found->valueMap);
    }
    const INITDATA* dataSet = index ? elementAt(m_dataSets, *index) : nullptr;
    if (!dataSet)
        return std::nullopt;
    return Resolved{*rows, *dataSet};
}

std::optional<int> CinitLink::lookupDataSet(ByteView value, int valueMap) const
{
    const QHash<QByteArray, int>* dataSets = elementAt(m_valueMaps, valueMap);
    if (!dataSets)
        return std::nullopt;
    // The bytes 4A 0F are looked up as "4A0F", so the keys of a value map have to be upper-case
    // hex without separators.
    const auto entry = dataSets->find(toByteArray(value).toHex().toUpper());
    return entry == dataSets->end() ? std::nullopt : std::optional(*entry);
}
