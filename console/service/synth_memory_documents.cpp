/*
 * Loads and saves the editor's documents, as files or streams, through CLibraryFile objects over
 * the voice map and the multi map. An image shows the stored multi, not the one being edited.
 * Saving therefore stores the edited multi for the moment and puts the old bytes back, while
 * loading fills the storage and then brings the multi into the edit buffer. In a stream the voices
 * come first and the multi second.
 */
#include "console/description/multi_addresses.h"
#include "console/description/synth_memory.h"
#include "console/description/vce_mem.h"
#include "console/remote/remote_ctrl_mng.h"
#include "console/service/library_file.h"
#include "platform/stream_transfer.h"

namespace {

/// Images are built from the stored multi, and a receive collects its blocks there. So while this lives the
/// edited multi takes its place, and afterwards it is as before: a host may save at any moment.
class EditedMultiStored {
public:
    explicit EditedMultiStored(CPrmCtrl& map)
        : m_lock(map.lock())
        , m_storage(map.voiceMemory().voiceStorage(multi::kCategory, multi::kVoice))
        , m_before(m_storage.begin(), m_storage.end())
        , m_stored(map.storeEditBuffer(multi::kCategory, multi::kVoice))
    {}

    ~EditedMultiStored() { std::ranges::copy(m_before, m_storage.begin()); }

    // False when the edit buffer could not be stored; the callers then write nothing.
    explicit operator bool() const { return m_stored; }

private:
    // Members are initialised in this order: the lock comes before the storage is read, and the
    // copy is taken before the edit buffer is stored over it. The destructor restores the bytes
    // before the lock, being a member, is released.
    const std::unique_lock<std::recursive_mutex> m_lock;
    const std::span<std::uint8_t> m_storage;
    const Bytes m_before;
    const bool m_stored;
};

void editStoredMulti(CPrmCtrl& map, bool keepMuteSolo)
{
    const auto locked = map.lock();
    // What a voice list has put aside belongs to the multi that is being replaced.
    map.keepImage({});
    map.loadVoiceToEditBuffer(multi::kCategory, multi::kVoice);
    map.refreshBlocks();
    map.remote().update(CRemoteCtrlMng::kUpdateAll);
    // A document that has applied its own mute and solo keeps them; otherwise those left from the
    // replaced multi are cleared.
    if (!keepMuteSolo)
        map.clearSoloMute();
}

} // namespace

bool CSynthMemory::fileOpen(const QString& path)
{
    // The mutex is recursive, so editStoredMulti can lock the same map again.
    const auto locked = multiMap().lock();
    CLibraryFile document(multiMap(), path);
    if (document.openFile()) {
        editStoredMulti(multiMap(), document.muteSoloApplied());
        return true;
    }
    // A load that failed as a whole may have taken in a part. That is reported as success, but the
    // stored multi is not brought into the edit buffer.
    if (document.partialLoad())
        multiMap().remote().update(CRemoteCtrlMng::kUpdateAll);
    return document.partialLoad();
}

bool CSynthMemory::fileSave(const QString& path)
{
    const EditedMultiStored stored(multiMap());
    return stored && CLibraryFile(multiMap(), path).saveFile();
}

bool CSynthMemory::saveViaStream(QDataStream& stream)
{
    const QString label = QStringLiteral("saveViaStream");
    const EditedMultiStored stored(multiMap());
    return stored && CLibraryFile(voiceMap(), label).writeToStream(stream)
           && CLibraryFile(multiMap(), label).writeToStream(stream);
}

bool CSynthMemory::loadViaStream(QDataStream& stream)
{
    const QString label = QStringLiteral("loadViaStream");
    CLibraryFile voices(voiceMap(), label);
    CLibraryFile multi(multiMap(), label);
    Bytes voiceImage;
    Bytes multiImage;
    // Both images are read before either is loaded, so a stream that fails at the multi does not
    // leave new voices beside the old multi.
    if (!voices.readFromStream(stream, &voiceImage) || !multi.readFromStream(stream, &multiImage))
        return false;

    voices.loadFromBuffer(voiceImage);
    multi.loadFromBuffer(multiImage);
    editStoredMulti(multiMap(), multi.muteSoloApplied());
    return true;
}

bool CSynthMemory::loadIStream(IStream* stream)
{
    const QString label = QStringLiteral("loadIStream");
    CLibraryFile voices(voiceMap(), label);
    CLibraryFile multi(multiMap(), label);
    Bytes voiceImage(voices.imageSize());
    Bytes multiImage(multi.imageSize());
    // The buffers have the exact image sizes, and both must be filled and accepted before the
    // first is loaded.
    if (!stream || readExactly(*stream, voiceImage) != S_OK || readExactly(*stream, multiImage) != S_OK
        || !voices.accepts(voiceImage) || !multi.accepts(multiImage))
        return false;

    voices.loadFromBuffer(voiceImage);
    multi.loadFromBuffer(multiImage);
    // Mute and solo are cleared here whatever the image holds, unlike in loadViaStream.
    editStoredMulti(multiMap(), false);
    return true;
}

std::unique_ptr<CLibraryFile> CSynthMemory::openImportFile(const QString& path)
{
    auto import = std::make_unique<CLibraryFile>(voiceMap(), path);
    return import->importFile() ? std::move(import) : nullptr;
}
