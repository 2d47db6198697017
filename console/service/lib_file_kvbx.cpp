#include "console/service/lib_file_kvbx.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"

#include <QFile>

namespace {

constexpr int kIdSize = 4;
constexpr int kNumberSize = 4;
constexpr qint64 kAbsentChunk = 0xFFFFFFFF;

constexpr qint64 kEntrySize = 32;
constexpr int kNameFieldSize = 16;
constexpr int kRootNamePosition = 16;
constexpr int kDataOffsetPosition = 8;

// Rows of a category's header template.
constexpr int kNameRow = 0;
constexpr int kAttributeRow = 2;

/// -1 outside the image.
qint64 numberAt(ByteView image, qint64 offset)
{
    const auto bytes = sliceOf(image, offset, kNumberSize);
    return bytes ? qint64{static_cast<quint32>(bytesToValue(*bytes))} : -1;
}

bool writeName(const CPrmCtrl& map, int category, int voice, qint64 offset, Bytes& image)
{
    const CategorySummary summary = *map.categoryInfo(category);
    const auto field = sliceOf(image, offset, kNameFieldSize);
    if (!field || summary.nameLength < 0 || summary.nameLength > kNameFieldSize)
        return false;
    const QString name = map.libHeaderText(summary.voiceType, category, kNameRow, voice);
    std::ranges::fill(*field, 0);
    std::ranges::copy(name.leftJustified(summary.nameLength, u' ', true).toLatin1(), field->begin());
    return true;
}

} // namespace

CLibFileKVBX::CLibFileKVBX(const DefinitionFile& file, const QString& folder)
{
    loadDefinition(file);
    loadTemplate(pathBelow(folder, file.section("KVBX_Format").text("DataFile")));
}

void CLibFileKVBX::loadDefinition(const DefinitionFile& file)
{
    const DefinitionSection format = file.section("KVBX_Format");
    require(format.has("DuplicateFile"), "DuplicateFile");
    m_headerSize = requireRange(format.number("FileHeaderSize"), 0, kMaxAllocation, "FileHeaderSize");
    m_prefixSize =
        m_headerSize + requireRange(format.number("ChunkInformationSize"), 0, kMaxAllocation, "catalogue");

    const DefinitionSection chunks = file.section("KVBX_CHUNK_INFO");
    DefinitionRecord root = chunks.record("root");
    root.skip();
    m_rootId = root.token();
    m_rootAttributeOffset = root.number();
    require(m_rootAttributeOffset < kEntrySize, "root attribute");
    for (DefinitionRecord& row : chunks.records())
        m_chunks.push_back({row.token(), row.token()});

    for (DefinitionRecord& row : file.section("KVBX_DATA_INFO").records()) {
        m_data.push_back({requireRange(row.number(), 0, static_cast<int>(m_chunks.size()) - 1, "chunk row"),
                          requireRange(row.number(), 0, std::numeric_limits<qint16>::max(), "first entry")});
    }
}

void CLibFileKVBX::loadTemplate(const QString& path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "readable template");
    const QByteArray contents =
        file.read(requireRange(file.size(), m_prefixSize + 1, kMaxAllocation, "template"));
    require(contents.size() == file.size(), "whole template");
    m_template.assign(contents.begin(), contents.end());
}

qint64 CLibFileKVBX::findChunk(ByteView image, const QByteArray& id) const
{
    for (int item = m_headerSize + 1; item < m_prefixSize; item += kIdSize + kNumberSize) {
        const auto name = sliceOf(image, item, kIdSize);
        if (!name || id != toByteArray(*name).constData())
            continue;
        const qint64 offset = numberAt(image, item + kIdSize);
        return offset < 0 || offset == kAbsentChunk ? -1 : offset + kEntrySize;
    }
    return -1;
}

bool CLibFileKVBX::checkHeader(ByteView image) const
{
    return std::ranges::equal(image.first(m_prefixSize), ByteView(m_template).first(m_prefixSize));
}

std::optional<Bytes> CLibFileKVBX::buildFrame(CPrmCtrl& map) const
{
    Bytes image = m_template;
    const qint64 root = findChunk(m_template, m_rootId);
    qint64 rootEntry = root;
    for (int category = 0; category < std::ssize(m_data); ++category) {
        for (int voice = 0, count = listedVoices(map, category); voice < count; ++voice) {
            rootEntry += kEntrySize;
            const qint64 name = nameOffset(m_template, category, voice);
            if ((root >= 0 && !writeRootEntry(map, category, voice, rootEntry, image))
                || (name >= 0 && !writeName(map, category, voice, name, image)))
                return std::nullopt;
        }
    }
    return image;
}

bool CLibFileKVBX::writeRootEntry(const CPrmCtrl& map, int category, int voice, qint64 offset,
                                  Bytes& image) const
{
    const auto entry = sliceOf(image, offset, kEntrySize);
    if (!entry)
        return false;
    const auto attribute =
        map.libHeaderValue(map.categoryInfo(category)->voiceType, category, kAttributeRow, voice);
    if (m_rootAttributeOffset > 0 && attribute && !attribute->empty())
        (*entry)[m_rootAttributeOffset] = attribute->back();
    return writeName(map, category, voice, offset + kRootNamePosition, image);
}

std::vector<LibraryForm::Row> CLibFileKVBX::rows(const CPrmCtrl& map, ByteView image) const
{
    std::vector<Row> all;
    for (const KVBX_DATA& row : m_data) {
        const bool present = findChunk(image, m_chunks[row.chunkRow].dataId) >= 0;
        all.push_back({present ? listedVoices(map, static_cast<int>(all.size())) : 0, row.chunkRow, false});
    }
    return all;
}

qint64 CLibFileKVBX::voiceOffset(ByteView image, int row, int voice) const
{
    const qint64 entries = findChunk(image, m_chunks[m_data[row].chunkRow].dataId);
    const qint64 distance =
        numberAt(image, entries + (m_data[row].firstEntry + voice) * kEntrySize + kDataOffsetPosition);
    return entries < 0 || distance < 0 ? -1 : entries - kEntrySize + distance;
}

int CLibFileKVBX::listedVoices(const CPrmCtrl& map, int category) const
{
    const auto summary = map.categoryInfo(category);
    return summary && category < std::ssize(m_data) ? summary->voiceCount : 0;
}

qint64 CLibFileKVBX::nameOffset(ByteView image, int category, int voice) const
{
    const KVBX_DATA* row = elementAt(m_data, category);
    const qint64 entries = row ? findChunk(image, m_chunks[row->chunkRow].listId) : -1;
    return entries < 0 ? -1 : entries + (row->firstEntry + voice) * kEntrySize;
}
