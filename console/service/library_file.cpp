/*
 * Turns the stored voices of a map into a library image and back, through files, devices and
 * streams. The map's definition picks a form that says where each voice lies, a packing converts a
 * voice between the map's layout and the image's, and one walk over the voices serves checking,
 * building and applying. An incoming image is accepted whole before it is applied or held. An
 * import keeps its image in the object, where single voices can be looked up, replaced or copied
 * into the map. When a map is linked, a saved file carries the linked map's image first.
 */
#include "console/service/library_file.h"

#include "appserver/app_server.h"
#include "console/description/blk_adrs.h"
#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/definition_trail.h"
#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"
#include "console/service/lib_file_kvbx.h"
#include "console/service/mute_solo_record.h"
#include "console/service/plain_library_form.h"
#include "console/service/voice_packing.h"
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QFileInfo>
#include <QSaveFile>

namespace {

/// Visits every voice of the image with its category, number, packing and offset. False as soon as one of
/// them has no place in the image or in the map.
template <class Visit>
bool forEachVoice(const LibraryForm& form, CPrmCtrl& map, ByteView image, Visit visit)
{
    const std::vector<LibraryForm::Row> rows = form.rows(map, image);
    for (int category = 0; category < std::ssize(rows); ++category) {
        // A missing packing fails the walk only for a row that has voices, because it is tested
        // inside the voice loop.
        const auto packing = VoicePacking::of(map, rows[category], category);
        for (int voice = 0; voice < rows[category].voiceCount; ++voice) {
            const qint64 offset = form.voiceOffset(image, category, voice);
            // The place is tested before the visit, so the visitors may call `subspan` with this
            // offset and size unchecked. Earlier voices have already been visited when a later one
            // fails.
            if (!packing || !sliceOf(image, offset, packing->packedSize())
                || !map.voiceBytes(category, voice))
                return false;
            visit(category, voice, *packing, offset);
        }
    }
    return true;
}

/// Shorter when the device ends before.
Bytes readBytes(QIODevice& device, unsigned count)
{
    const QByteArray bytes = device.read(count);
    return {bytes.begin(), bytes.end()};
}

QByteArray tailOf(QFile& file, qint64 count)
{
    // The record is sought at the end of the file, not right after the image: with 100 bytes left
    // and a count of 78, the first 22 are skipped. With fewer left the result is empty, so bytes
    // of the image are not taken for a record.
    return file.size() - file.pos() >= count && file.seek(file.size() - count) ? file.read(count)
                                                                               : QByteArray();
}

} // namespace

// The bytes are a view into `m_heldImage`, so they are valid only until the next import clears it.
struct CLibraryFile::HeldVoice {
    VoiceData data;
    VoicePacking packing;
};

CLibraryFile::CLibraryFile(CPrmCtrl& map, QString name)
    : m_map(&map)
    , m_name(std::move(name))
{
    // The result can be dropped because a failure leaves `m_form` null, which `imageSize` and
    // `accepts` test.
    loadDefinition();
}

// Defined here, where `LibraryForm` is a complete type, as `unique_ptr` needs to delete it.
CLibraryFile::~CLibraryFile() = default;

bool CLibraryFile::loadDefinition()
{
    return tryLoad([this] {
        const QString path = m_map->definitionPath();
        const DefinitionFile file(path);
        const DefinitionSection common = file.section("libraryfile_Com");
        for (const char* key : {"file_extension", "file_filter_w", "file_filter_r", "fileSize"})
            require(common.has(key), key);
        // Counts down through the numbered keys: a size of 3 checks 2, 1 and 0. Without the size
        // key there is nothing to check.
        for (int i = common.has("ex_extensions_size") ? common.count("ex_extensions_size") : 0; i-- > 0;)
            require(common.has(i), "extra extension");

        // The form is set last, so a definition that fails a check above leaves `m_form` null.
        if (common.findValue("fileFormat") == QByteArray("KVBX"))
            m_form = std::make_unique<CLibFileKVBX>(file, QFileInfo(path).path());
        else
            m_form = std::make_unique<PlainLibraryForm>(file, common.number("fileSize"), *m_map);
    });
}

std::optional<QString> CLibraryFile::definitionFault(CPrmCtrl& map)
{
    // The trail is declared before the object because the constructor does the loading whose fault
    // is read from it.
    const DefinitionTrail trail;
    const CLibraryFile file(map, {});
    if (!file.m_form)
        return trail.fault();
    // A trial build finds what loading alone does not: a voice that has no place in the frame or
    // in the map.
    if (!file.buildImage())
        return map.definitionPath() + ": the library image that it describes does not hold every voice";
    return std::nullopt;
}

CPrmCtrl& CLibraryFile::setMap(CPrmCtrl& map)
{
    // Only the pointer changes. The form stays the one made from the former map's definition, so
    // the new map has to suit it.
    return *std::exchange(m_map, &map);
}

unsigned CLibraryFile::imageSize() const
{
    return m_form ? m_form->imageSize() : 0;
}

bool CLibraryFile::accepts(ByteView image) const
{
    const auto locked = m_map->lock();
    // A byte above 7F would end the dump that carries it to the instrument.
    bool fitsDumps = true;
    const auto check = [&](int, int, const VoicePacking& packing, qint64 offset) {
        fitsDumps = fitsDumps && packing.fitsDumps(image.subspan(offset, packing.packedSize()));
    };
    // The order matters: size and header are checked before voices are located in the image, and
    // `fitsDumps` is read only after the walk has settled it.
    return m_form && image.size() == imageSize() && m_form->checkHeader(image)
           && forEachVoice(*m_form, *m_map, image, check) && fitsDumps;
}

bool CLibraryFile::hasMuteSoloRecord() const
{
    // Needs a loaded form. Each caller has tested `m_form` before, or has built or accepted an
    // image, which fails without one.
    return m_map->linkedVoiceMap() && !m_form->isContainer();
}

std::optional<Bytes> CLibraryFile::buildImage() const
{
    const auto locked = m_map->lock();
    // The frame has to exist before the walk, because the form is handed the image when it is
    // asked for rows and voice offsets.
    std::optional<Bytes> image = m_form ? m_form->buildFrame(*m_map) : std::nullopt;
    const auto pack = [&](int category, int voice, const VoicePacking& packing, qint64 offset) {
        packing.pack(*m_map->voiceBytes(category, voice),
                     std::span(*image).subspan(offset, packing.packedSize()));
    };
    if (!image || !forEachVoice(*m_form, *m_map, *image, pack))
        return std::nullopt;
    return image;
}

void CLibraryFile::applyImage(ByteView image)
{
    CAppServer::PrepareForBusyAction();
    const auto locked = m_map->lock();
    // The walk's result is not looked at because the callers have accepted the image. One that was
    // not accepted could be applied in part.
    forEachVoice(*m_form, *m_map, image,
                 [&](int category, int voice, const VoicePacking& packing, qint64 offset) {
                     packing.unpack(image.subspan(offset, packing.packedSize()),
                                    m_map->voiceMemory().voiceStorage(category, voice));
                 });
}

bool CLibraryFile::saveFile()
{
    QSaveFile file(m_name);
    CPrmCtrl* linked = m_map->linkedVoiceMap();
    // The linked map's image goes first because `openFile` reads in that order. `QSaveFile`
    // replaces the target only on commit, so an early return discards the unfinished file.
    if (!file.open(QIODevice::WriteOnly) || (linked && !CLibraryFile(*linked, m_name).writeToDevice(file))
        || !writeToDevice(file))
        return false;
    if (hasMuteSoloRecord() && file.write(MuteSoloRecord::build(*m_map)) != MuteSoloRecord::kSize)
        return false;
    // Committing does not notice when the last buffered bytes cannot be written.
    return file.flush() && file.commit();
}

bool CLibraryFile::openFile()
{
    m_muteSoloApplied = false;
    QFile file(m_name);
    if (!m_form || !QFileInfo(m_name).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    if (!m_map->linkedVoiceMap())
        return readFromDevice(file);

    CLibraryFile linked(*m_map->linkedVoiceMap(), m_name);
    // Nothing read here marks where one image ends and the next begins: the split rests on the
    // image size of the linked map's form.
    const Bytes linkedImage = readBytes(file, linked.imageSize());
    // A file that ends exactly here is a case of its own. One that breaks off inside this map's
    // image leaves the flag false and is refused for its size.
    const bool linkedImageOnly = file.atEnd();
    const Bytes image = readBytes(file, imageSize());
    // Both images are judged before either is applied, so a bad second image cannot leave the
    // linked map changed alone.
    if (!linked.accepts(linkedImage) || (!linkedImageOnly && !accepts(image)))
        return false;

    linked.applyImage(linkedImage);
    if (!linkedImageOnly)
        applyImage(image);
    // Without a valid record this clears all the flags, also when the file holds just the linked
    // map's image.
    if (hasMuteSoloRecord())
        m_muteSoloApplied = MuteSoloRecord::apply(tailOf(file, MuteSoloRecord::kSize), *m_map);
    m_partialLoad = linkedImageOnly || (hasMuteSoloRecord() && !m_muteSoloApplied);
    return !linkedImageOnly;
}

bool CLibraryFile::writeToDevice(QIODevice& device)
{
    const std::optional<Bytes> image = buildImage();
    return image && device.write(toByteArray(*image)) == std::ssize(*image);
}

bool CLibraryFile::readFromDevice(QIODevice& device)
{
    return loadFromBuffer(readBytes(device, imageSize()));
}

bool CLibraryFile::writeToStream(QDataStream& stream)
{
    const std::optional<Bytes> image = buildImage();
    if (!image)
        return false;
    stream << toByteArray(*image);
    if (hasMuteSoloRecord())
        stream << MuteSoloRecord::build(*m_map);
    return stream.status() == QDataStream::Ok;
}

bool CLibraryFile::readFromStream(QDataStream& stream, Bytes* image)
{
    const QByteArray block = NS_Utilities::readByteArray(stream);
    if (!accepts(asBytes(block)))
        return false;

    if (hasMuteSoloRecord()) {
        quint32 length = 0;
        if (!stream.atEnd())
            stream >> length;
        // `QDataStream` writes a byte array as its length and then its bytes. Reading the length
        // apart means that only 78 makes a buffer. Another length, or a stream that ended before
        // it, gives an empty record, which clears the flags without being an error.
        QByteArray record(length == MuteSoloRecord::kSize ? length : 0, '\0');
        // A stream that breaks off inside the length or the record is refused before any flag is
        // changed.
        if (stream.status() != QDataStream::Ok
            || stream.readRawData(record.data(), record.size()) != record.size())
            return false;
        m_muteSoloApplied = MuteSoloRecord::apply(record, *m_map);
    }
    if (image)
        image->assign(block.begin(), block.end());
    return true;
}

bool CLibraryFile::loadFromBuffer(ByteView image)
{
    if (!accepts(image))
        return false;
    applyImage(image);
    return true;
}

bool CLibraryFile::importFile()
{
    // Cleared first, so a failed import leaves no image held instead of the former one.
    m_heldImage.clear();
    QFile file(m_name);
    if (!m_form || !QFileInfo(m_name).isFile() || !file.open(QIODevice::ReadOnly))
        return false;

    // The plain files of older instruments end early.
    Bytes image = readBytes(file, imageSize());
    // Padding to the full size keeps `accepts` from refusing a plain file for its length. A
    // container that ends early stays short and is refused.
    if (!m_form->isContainer())
        image.resize(imageSize());
    if (accepts(image))
        m_heldImage = std::move(image);
    return !m_heldImage.empty();
}

int CLibraryFile::voiceCount(int category) const
{
    return m_heldImage.empty() ? 0 : m_form->listedVoices(*m_map, category);
}

QString CLibraryFile::voiceName(int category, int voice) const
{
    const auto summary = m_map->categoryInfo(category);
    // The count is 0 without a held image, so this test also keeps the form from being asked about
    // an empty one.
    if (!summary || voice < 0 || voice >= voiceCount(category))
        return {};
    const auto name =
        sliceOf(m_heldImage, m_form->nameOffset(m_heldImage, category, voice), summary->nameLength);
    return name ? nameField(*name) : QString();
}

// The row tells where the voice lies, while the category settles the layout it is unpacked to.
// They can differ when `applyVoice` copies between categories. The caller holds the map's lock.
std::optional<CLibraryFile::HeldVoice> CLibraryFile::heldVoice(int row, int voice, int category)
{
    if (m_heldImage.empty())
        return std::nullopt;
    const std::vector<LibraryForm::Row> rows = m_form->rows(*m_map, m_heldImage);
    const LibraryForm::Row* found = elementAt(rows, row);
    if (!found || voice < 0 || voice >= found->voiceCount)
        return std::nullopt;

    const auto packing = VoicePacking::of(*m_map, *found, category);
    const auto bytes =
        packing ? sliceOf(m_heldImage, m_form->voiceOffset(m_heldImage, row, voice), packing->packedSize())
                : std::nullopt;
    if (!bytes)
        return std::nullopt;
    return HeldVoice{{*bytes, found->blockGroup}, *packing};
}

std::optional<CLibraryFile::VoiceData> CLibraryFile::voiceDataAddress(int row, int voice)
{
    const auto locked = m_map->lock();
    const auto held = heldVoice(row, voice, row);
    return held ? std::optional(held->data) : std::nullopt;
}

std::optional<TypedAddress> CLibraryFile::blockAddress(int blockGroup, int index) const
{
    const auto locked = m_map->lock();
    return m_map->blockAddresses().address(blockGroup, index);
}

bool CLibraryFile::applyVoice(int row, int voice, int targetCategory, int targetVoice)
{
    const auto locked = m_map->lock();
    // The packing is made for the target's category, since unpacking writes that category's
    // storage. Both the voice and the target are checked before a byte is written.
    const auto held = heldVoice(row, voice, targetCategory);
    const auto target = m_map->voiceMemory().voiceStorage(targetCategory, targetVoice);
    if (!held || target.empty())
        return false;
    held->packing.unpack(held->data.bytes, target);
    return true;
}

bool CLibraryFile::replaceVoice(int row, int voice, ByteView bytes)
{
    const auto locked = m_map->lock();
    const auto held = heldVoice(row, voice, row);
    // The size must match exactly, because the packing reads `bytes` as a whole voice in the map's
    // layout.
    if (!held || std::ssize(bytes) != m_map->voiceMemory().voiceSize(row))
        return false;
    // This writes straight into the held image, which the held bytes view.
    held->packing.pack(bytes, held->data.bytes);
    // The directory entry is refreshed from the unpacked voice, because the name's offset counts
    // in the map's layout and not in the packed one. With a name at 20 and an entry of 10 bytes,
    // bytes 20 to 29 would be copied.
    if (const std::optional<int> name = nameOffsetInVoice(*m_map, row))
        writeDirectoryEntry(row, voice, bytes.subspan(*name));
    return true;
}

void CLibraryFile::writeDirectoryEntry(int row, int voice, ByteView bytes)
{
    if (m_heldImage.empty())
        return;
    const auto entry = m_form->directoryEntry(m_heldImage, row, voice);
    // The shorter length limits the copy, so an empty entry, as the container form returns, is
    // left alone.
    std::copy_n(bytes.begin(), std::min(bytes.size(), entry.size()), entry.begin());
}

int importFileClass(const QString& name)
{
    static constexpr std::pair<QStringView, int> kClasses[] = {
        {u"q0v", 0}, {u"q1v", 1}, {u"q2v", 2}, {u"q3v", 2}, {u"q4v", 2}, {u"q5v", 3},
        {u"q6v", 3}, {u"q7v", 3}, {u"q8v", 4}, {u"q9v", 4}, {u"kvx", 5}, {u"kpx", 5},
    };
    // The endings hold no dot and ignore case: "Set.Q4V" gives 2 and "set.kvx" gives 5. They are
    // all different and three characters long, so at most one matches and their order does not
    // matter.
    for (const auto& [ending, fileClass] : kClasses) {
        if (name.endsWith(ending, Qt::CaseInsensitive))
            return fileClass;
    }
    return -1;
}
