/*
 * Builds the blocks of a definition file, with their address groups, parameters and memory images.
 * For each section the reader takes the sizes and MIDI types first, then the groups, then the
 * parameters, because each stage is checked against the one before. Counts and sizes from the file
 * are charged to a shared allowance before memory is reserved by them.
 */
#include "console/description/block_reader.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/midi_format.h"

#include <limits>

namespace {

constexpr int kMaxByteCount = std::numeric_limits<std::uint8_t>::max();
constexpr int kMaxLineCount = std::numeric_limits<std::int16_t>::max();

/// Each instance of a parameter has limits, styles and a name of its own, and weighs about this much.
constexpr int kInstanceWeight = 64;

/// Address, group, offset and byte count, which only the first line of a parameter gives.
constexpr int kPlaceFields = 4;

/// Of such a count only the low byte has a meaning.
int smallCount(DefinitionRecord record)
{
    const int count = record.number();
    require(count >= 0, "count");
    // A count of 260 becomes 4.
    return static_cast<std::uint8_t>(count);
}

BLKADRINFO readGroup(std::optional<DefinitionRecord> row, int length)
{
    // A missing row still yields an empty group, so that the groups after it keep the numbers by
    // which parameters refer to them.
    if (!row)
        return {};
    // The braces fix the reading order: low, high, counter minimum, counter maximum, stride.
    return {row->address(length), row->address(length), row->address(length), row->address(length),
            row->lowByte()};
}

/// Reads the blocks of one file, which all share one allowance of memory.
class BlockReader {
public:
    explicit BlockReader(const CMidiFormat& formats)
        : m_formats(formats)
    {}

    BLK read(const DefinitionSection& section);

private:
    BLKPRM readParameter(const DefinitionSection& section, int firstLine, BLK& block);

    const CMidiFormat& m_formats;
    ReadingAllowance m_allowance{kMaxAllocation};
};

BLK BlockReader::read(const DefinitionSection& section)
{
    BLK block;
    block.Name = section.text("Name");
    block.MemSize = section.number("MemSize");
    // Spent before the images are allocated, so that a huge size in the file is charged first.
    m_allowance.spend(block.MemSize);
    block.defaultImage = block.storedImage = Bytes(block.MemSize);

    block.midi = section.record("midi").lowByte();
    // A block that names no format of its own uses the type of its addresses for parameter changes
    // too.
    block.midiformat = section.numberOr("midiformat", block.midi);
    const int addressLength = m_formats.addressLength(block.midi);
    // A length of 0 would leave every address of the block empty, and an empty group matches
    // nothing.
    require(addressLength != 0, "midi");
    require(m_formats.type(block.midiformat), "midiformat");

    for (int group = 0, count = smallCount(section.record("adrsInfoSize")); group < count; ++group)
        block.groups.push_back(readGroup(section.findRecord({"info", group}), addressLength));

    block.lineCount = requireRange(section.record("size").number(), 0, kMaxLineCount, "size");
    block.parameters.resize(smallCount(section.record("BlkPrmSize")));
    // The number of instances is not known yet, so this covers one for each parameter;
    // `readParameter` charges for the instances themselves.
    m_allowance.spend(std::ssize(block.parameters) * kInstanceWeight);
    int line = 0;
    for (BLKPRM& parameter : block.parameters) {
        if (line < block.lineCount)
            parameter = readParameter(section, line, block);
        line += parameter.byteCount;
    }
    // Copied only now, because `readParameter` writes the defaults into the image one parameter at
    // a time.
    block.currentImage = block.defaultImage;
    return block;
}

BLKPRM BlockReader::readParameter(const DefinitionSection& section, int firstLine, BLK& block)
{
    DefinitionRecord first = section.record(firstLine);
    BLKPRM parameter;
    parameter.address = first.address(m_formats.addressLength(block.midi));
    parameter.group = first.number();
    parameter.offset = first.number();
    parameter.byteCount = parameter.loadedByteCount =
        requireRange(first.number(), 0, kMaxByteCount, "byte count");
    // Tested before the group, so a line without bytes may carry any group number.
    if (parameter.byteCount == 0)
        return {};

    requireRange(parameter.group, 0, static_cast<int>(block.groups.size()) - 1, "address group");
    const BLKADRINFO& group = block.groups[parameter.group];
    const qint64 instances = group.instanceCount();
    // The last byte of the last instance must lie inside the images, which are written below
    // without another check. Offset 10, stride 100, four instances and three bytes need 10 + 300 +
    // 3 = 313 bytes. The product is taken in 64 bits, since the instance count may be as large as
    // an int.
    require(instances > 0 && parameter.offset >= 0
                && parameter.offset + group.stride * (instances - 1) + parameter.byteCount <= block.MemSize,
            "parameter outside MemSize");
    // Must precede the `assign` calls, which allocate for each instance.
    m_allowance.spend(instances * (kInstanceWeight + parameter.byteCount));

    Bytes minimum;
    Bytes maximum;
    Bytes defaults;
    const auto readByte = [&](DefinitionRecord& line) {
        minimum.push_back(line.hexByte());
        maximum.push_back(line.hexByte());
        defaults.push_back(line.hexByte());
    };
    // `first` has had its place fields read and goes on with the limits and default of byte 0.
    // Later lines repeat the place fields, which are skipped to reach the same three columns.
    readByte(first);
    for (int byte = 1; byte < parameter.byteCount; ++byte) {
        DefinitionRecord line = section.record(firstLine + byte);
        line.skip(kPlaceFields);
        readByte(line);
    }

    parameter.minimum.assign(instances, minimum);
    parameter.maximum.assign(instances, maximum);
    // The styles, link and name stand behind the three byte columns of the first line, so they are
    // read only after `readByte(first)` and in this order. All instances start with the same ones.
    parameter.assignStyles.assign(instances, static_cast<short>(first.number()));
    parameter.displayStyles.assign(instances, static_cast<short>(first.number()));
    parameter.link = static_cast<short>(first.number());
    parameter.names.fill(first.text(), instances);

    for (qint64 instance = 0; instance < instances; ++instance) {
        // With offset 10 and stride 100, instance 2 starts at 210.
        const qint64 position = parameter.offset + group.stride * instance;
        std::ranges::copy(defaults, block.defaultImage.begin() + position);
        block.storedImage[position] = defaults.front();
    }
    return parameter;
}

} // namespace

std::vector<BLK> readBlockList(const DefinitionFile& file, const CMidiFormat& formats)
{
    // One reader serves all the sections; a new one for each would start the allowance afresh.
    BlockReader reader(formats);
    std::vector<BLK> blocks;
    for (const DefinitionSection& section : file.sectionsListedIn("block_list"))
        blocks.push_back(reader.read(section));
    return blocks;
}
