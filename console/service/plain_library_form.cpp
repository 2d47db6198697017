#include "console/service/plain_library_form.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"
#include "console/service/voice_packing.h"

namespace {

int voiceCountOf(DefinitionRecord& row)
{
    return requireRange(row.number(), 0, std::numeric_limits<qint16>::max(), "voice count");
}

/// The bytes of the image from `begin` up to `end`.
struct Span {
    qint64 begin = 0;
    qint64 end = 0;

    bool overlaps(const Span& other) const
    {
        return begin < end && other.begin < other.end && begin < other.end && other.begin < end;
    }
};

/// The bytes that the spans taken so far write, which a later span must leave alone.
class TakenBytes {
public:
    /// Throws, and so lays the fault at the section read last, when the span overlaps one taken before.
    void take(const Span& span)
    {
        require(std::ranges::none_of(m_taken, [&](const Span& taken) { return span.overlaps(taken); }),
                "a region of its own");
        m_taken.push_back(span);
    }

private:
    std::vector<Span> m_taken;
};

} // namespace

PlainLibraryForm::PlainLibraryForm(const DefinitionFile& file, int imageSize, CPrmCtrl& map)
    : m_imageSize(requireRange(imageSize, 1, kMaxAllocation, "fileSize"))
{
    const auto inImage = [&](int value) {
        return requireRange(value, 0, m_imageSize, "offset in the image");
    };

    // A save writes the four regions in this order, and a later one would write over an earlier one where
    // they meet. Each is checked against those before it while its own section is the one read last.
    TakenBytes taken;
    const auto spanOf = [](const Header& header) {
        return Span{header.offset, header.offset + header.text.size()};
    };

    const DefinitionSection header = file.section("libraryfile_Header");
    m_header = readHeader(header);
    for (int i = 0, count = header.has("ex_header_size") ? header.count("ex_header_size") : 0; i < count; ++i)
        m_alternativeHeaders.push_back(header.record(i).token());
    taken.take(spanOf(m_header));
    m_voiceHeader = readHeader(file.section("libraryfile_VoiceHeader"));
    taken.take(spanOf(m_voiceHeader));

    // The rows of the directory, and those of the voice data, are taken one by one: two rows that met would
    // write one bank over the other.
    const DefinitionSection directory = file.section("libraryfile_Directory");
    m_directoryOffset = regionOffset(directory);
    m_entrySize = inImage(directory.number("directorySize"));
    for (DefinitionRecord& row : directory.records()) {
        const auto& added =
            m_directory.emplace_back(DirectoryRow{row.number(), voiceCountOf(row), inImage(row.number())});
        const qint64 begin = qint64{m_directoryOffset} + added.offset;
        const Span entries{begin, begin + qint64{added.count} * m_entrySize};
        requireRange(entries.end, 0, m_imageSize, "directory row");
        taken.take(entries);
    }

    const DefinitionSection data = file.section("library_Voice_Data");
    m_dataOffset = regionOffset(data);
    const qint64 dataEnd =
        qint64{m_dataOffset} + requireRange(data.number("mem_size"), 0, m_imageSize, "mem_size");
    require(dataEnd <= m_imageSize, "voice data within the image");
    taken.take({m_dataOffset, dataEnd});
    const auto locked = map.lock();
    TakenBytes voices;
    for (DefinitionRecord& row : data.records()) {
        VOICEDATA_DATA& added = m_data.emplace_back(VOICEDATA_DATA{
            row.number(), voiceCountOf(row), inImage(row.number()), row.number(), row.number()});
        // A voice takes the bytes of its blocks, and the next voice starts no earlier. Where the blocks are
        // not known, every save and the start refuse the image as not holding every voice.
        const auto packing = VoicePacking::of(map, {added.voiceCount, added.blockGroup, true},
                                              static_cast<int>(m_data.size()) - 1);
        requireRange(added.stride, packing ? static_cast<int>(packing->packedSize()) : 1, m_imageSize,
                     "stride");
        const qint64 begin = qint64{m_dataOffset} + added.offset;
        const Span bank{begin, begin + qint64{added.voiceCount} * added.stride};
        require(bank.end <= dataEnd, "voice data row");
        voices.take(bank);
    }

    // The voice data end the image: any other size would pass here, and then refuse every document and
    // project as damaged. Asked for again, the section that gives the size is where the fault is laid.
    require(file.section("libraryfile_Com").number("fileSize") == dataEnd, "fileSize");
}

int PlainLibraryForm::regionOffset(const DefinitionSection& section) const
{
    require(section.has("mem_size"), "mem_size");
    return requireRange(section.number("mem_offset"), 0, m_imageSize, "mem_offset");
}

PlainLibraryForm::Header PlainLibraryForm::readHeader(const DefinitionSection& section) const
{
    Header header{regionOffset(section), section.record("header").token()};
    require(header.offset + header.text.size() <= m_imageSize, "header");
    return header;
}

bool PlainLibraryForm::checkHeader(ByteView image) const
{
    const auto matches = [&](const QByteArray& text) {
        const auto found = sliceOf(image, m_header.offset, text.size());
        return found && std::ranges::equal(*found, asBytes(text));
    };
    return matches(m_header.text) || std::ranges::any_of(m_alternativeHeaders, matches);
}

std::optional<Bytes> PlainLibraryForm::buildFrame(CPrmCtrl& map) const
{
    Bytes image(m_imageSize);
    for (const Header* header : {&m_header, &m_voiceHeader})
        std::ranges::copy(header->text, image.begin() + header->offset);
    for (int row = 0; row < std::ssize(m_directory); ++row) {
        if (!writeDirectoryRow(map, row, image))
            return std::nullopt;
    }
    return image;
}

bool PlainLibraryForm::writeDirectoryRow(CPrmCtrl& map, int row, Bytes& image) const
{
    const int category = m_directory[row].category;
    const std::optional<int> start = nameOffsetInVoice(map, category);
    for (int voice = 0; const auto bytes = map.voiceBytes(category, voice); ++voice) {
        const auto entry = directoryEntry(image, row, voice);
        const auto source = start ? sliceOf(*bytes, *start, m_entrySize) : std::nullopt;
        if (!source || entry.size() != source->size())
            return false;
        std::ranges::copy(*source, entry.begin());
    }
    return true;
}

std::vector<LibraryForm::Row> PlainLibraryForm::rows(const CPrmCtrl&, ByteView) const
{
    std::vector<Row> all;
    all.reserve(m_data.size());
    for (const VOICEDATA_DATA& row : m_data)
        all.push_back({row.voiceCount, row.blockGroup, true});
    return all;
}

qint64 PlainLibraryForm::voiceOffset(ByteView, int row, int voice) const
{
    return qint64{m_dataOffset} + m_data[row].offset + qint64{voice} * m_data[row].stride;
}

std::pair<const PlainLibraryForm::DirectoryRow*, qint64> PlainLibraryForm::lookUp(int category) const
{
    qint64 entriesBefore = 0;
    for (const DirectoryRow& row : m_directory) {
        if (row.category == category && category < std::ssize(m_directory))
            return {&row, entriesBefore};
        entriesBefore += row.count;
    }
    return {};
}

int PlainLibraryForm::listedVoices(const CPrmCtrl&, int category) const
{
    const DirectoryRow* row = lookUp(category).first;
    return row ? row->count : 0;
}

qint64 PlainLibraryForm::nameOffset(ByteView, int category, int voice) const
{
    const auto [row, entriesBefore] = lookUp(category);
    return row ? m_directoryOffset + (entriesBefore + voice) * m_entrySize : -1;
}

std::span<std::uint8_t> PlainLibraryForm::directoryEntry(Bytes& image, int row, int voice) const
{
    const DirectoryRow* found = elementAt(m_directory, row);
    if (!found || voice < 0 || voice >= found->count)
        return {};
    return std::span(image).subspan(m_directoryOffset + found->offset + voice * m_entrySize, m_entrySize);
}
