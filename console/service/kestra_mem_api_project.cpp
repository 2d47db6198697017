// The editor's state in the host's project; docs/file-formats.md describes the bytes.

#include "console/description/conversions.h"
#include "console/service/document_in_project.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "platform/stream_transfer.h"
#include "platform/transport/uuid.h"
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QIODevice>
#include <QUuid>
#include <QtEndian>

namespace {

using Word = std::array<std::uint8_t, 4>;

// Project state is written and read here, in a current form and an older one that can still be
// loaded. The current form is a mark, a version, a size and then the state, which
// MAPI_saveViaStream and MAPI_loadViaStream handle in the order preferences, images, layout.
// MAPI_loadIStream reads the first word and chooses the form by it. The lock is held while memory
// and preferences change, and a load that brings images ends by stopping transfers and notifying
// the observers.
constexpr Word kProjectMark = {'Q', 'L', 'N', 'S'};
constexpr Word kProjectVersion = {'2', '0', '0', '0'};

/// What the older form holds after its first word. Numbers are little-endian.
struct LegacyHeader {
    // Twenty bytes with no padding: 4 + 4 + 2 + 2 + 8. The fields mirror the stored bytes, so
    // neither their order nor their widths can change.
    struct Port {
        qint32_le unused;
        quint32_le data1;
        quint16_le data2;
        quint16_le data3;
        std::array<std::uint8_t, 8> data4;

        QString idText() const { return toQUuid({data1, data2, data3, data4}).toString(); }
    };

    std::array<std::uint8_t, 236> unused;
    // Output comes before input here, the reverse of the order used for port ids elsewhere.
    Port output;
    Port input;
    Port consoleOutput;
    Port consoleInput;
};
// The header is read straight into the struct, so padding would shift the ports: 4 + 236 + 4 * 20
// = 320.
static_assert(sizeof(Word) + sizeof(LegacyHeader) == 320);

// Counts within the first word, which is read before the form is known and is therefore passed
// along.
constexpr std::size_t kLegacyDeviceNumberByte = 1;
constexpr Word kLegacyImagesFollow = {1, 0, 0, 0};

/// Under the lock that the load held, or the rest of a receive would mix with what was loaded.
void announceLoad(KestraIMemAPIQObject& object)
{
    object.stopEveryTransfer();
    object.NotifyAll();
}

/// What was read since `start`; nothing where the device cannot go back.
QByteArray readBack(QIODevice* device, qint64 start)
{
    if (!device || device->isSequential())
        return {};
    const qint64 end = device->pos();
    if (!device->seek(start))
        return {};
    QByteArray bytes = device->read(end - start);
    // Puts the device back where the reader stood, even after a short read, because the layout is
    // read from there next.
    device->seek(end);
    return bytes;
}

HRESULT loadProject(KestraIMemAPI& api, IStream& stream)
{
    Word word{};
    if (readExactly(stream, word) != S_OK || word != kProjectVersion)
        return E_FAIL;
    if (const HRESULT status = readExactly(stream, word); status != S_OK)
        return status;

    // The whole state is fetched before any of it is interpreted, so a stream that breaks off
    // changes neither preferences nor memory.
    Bytes state;
    if (!allocBytes(state, bytesToValue(word)))
        return E_FAIL;
    if (const HRESULT status = readExactly(stream, state); status != S_OK)
        return status;

    QDataStream data(toByteArray(state));
    NS_Utilities::prepareStream(data);
    return api.MAPI_loadViaStream(data);
}

HRESULT loadLegacyProject(KestraIMemAPI& api, IStream& stream, const Word& firstWord)
{
    IPrefsQuery* preferences = api.MAPI_prefs();
    if (!preferences)
        return E_UNEXPECTED;
    // Preferences are touched only once the header has arrived in full.
    LegacyHeader header{};
    if (const HRESULT status = readExactly(stream, {reinterpret_cast<std::uint8_t*>(&header), sizeof header});
        status != S_OK)
        return status;

    preferences->PQ_setValue(Preference::InputPortId, header.input.idText());
    preferences->PQ_setValue(Preference::OutputPortId, header.output.idText());
    preferences->PQ_setValue(Preference::ConsoleInputPortId, header.consoleInput.idText());
    preferences->PQ_setValue(Preference::ConsoleOutputPortId, header.consoleOutput.idText());
    preferences->PQ_setValue(Preference::DeviceNumber, int{firstWord[kLegacyDeviceNumberByte]});
    // Applies the values set above. A null port id or a device number of 0 is replaced by the
    // user's setting on the way.
    api.MAPI_setPortsFromPreferences();

    Word flag{};
    // With any other flag no images follow: the ports and the device number are all there is to
    // load, and the memory stays as it was.
    if (const HRESULT status = readExactly(stream, flag); status != S_OK || flag != kLegacyImagesFollow)
        return status;
    if (!api.memory().loadIStream(&stream))
        return E_FAIL;
    announceLoad(api.toolkitObject());
    return S_OK;
}

} // namespace

HRESULT KestraIMemAPI::MAPI_saveIStream(IStream* stream)
{
    if (!stream)
        return E_FAIL;

    // Held to the end, or an edit made meanwhile would count as saved.
    const MemAPILock lock(this);
    // Gathered in memory first because the size precedes the state. A state of 1000 bytes makes
    // 1012 bytes in the stream.
    QByteArray state;
    QDataStream data(&state, QDataStream::WriteOnly);
    NS_Utilities::prepareStream(data);
    if (const HRESULT status = MAPI_saveViaStream(data); status != S_OK)
        return status;

    const Bytes size = valueToBytes(static_cast<std::int32_t>(state.size()), sizeof(Word));
    for (const ByteView bytes :
         {ByteView(kProjectMark), ByteView(kProjectVersion), ByteView(size), asBytes(state)}) {
        if (const HRESULT status = writeExactly(*stream, bytes); status != S_OK)
            return status;
    }
    // Reached only when every part has been written, so a failed save leaves the project marked as
    // modified.
    toolkitObject().DSL_setDocumentDirty(false);
    return S_OK;
}

HRESULT KestraIMemAPI::MAPI_loadIStream(IStream* stream)
{
    Word firstWord{};
    if (const HRESULT status = stream ? readExactly(*stream, firstWord) : E_FAIL; status != S_OK)
        return status;

    const MemAPILock lock(this);
    // The older form has no mark; its first word is already data and goes along, since it has been
    // taken from the stream.
    return firstWord == kProjectMark ? loadProject(*this, *stream)
                                     : loadLegacyProject(*this, *stream, firstWord);
}

HRESULT KestraIMemAPI::MAPI_saveViaStream(QDataStream& stream)
{
    const MemAPILock lock(this);
    IPrefsQuery* preferences = MAPI_prefs();
    if (!preferences)
        return E_UNEXPECTED;
    QByteArray images;
    QDataStream imageData(&images, QDataStream::WriteOnly);
    // The images are read back through the outer stream, so both streams must agree on version and
    // byte order.
    imageData.setVersion(stream.version());
    imageData.setByteOrder(stream.byteOrder());
    if (!memory().saveViaStream(imageData))
        return E_FAIL;
    // Has to precede PQ_save, which writes the preferences handed over here.
    keepDocumentIn(*preferences, toolkitObject(), images);
    if (const HRESULT status = preferences->PQ_save(stream); status != S_OK)
        return status;
    // Raw bytes carry no length in front, which lets the memory read its images directly from the
    // stream.
    if (stream.writeRawData(images.constData(), images.size()) != images.size())
        return E_FAIL;
    preferences->PQ_saveLayout(&stream);
    // The stream's own status decides, so a write error in the layout counts as well.
    return toStatus(stream.status() == QDataStream::Ok);
}

HRESULT KestraIMemAPI::MAPI_loadViaStream(QDataStream& stream)
{
    const MemAPILock lock(this);
    IPrefsQuery* preferences = MAPI_prefs();
    if (!preferences)
        return E_UNEXPECTED;

    const HRESULT status = preferences->PQ_load(stream);
    // The presets are this machine's, not the project's.
    publishPresetsPresent();
    // Runs before the status is checked, so ports and device number match the preferences even
    // after a failed load.
    MAPI_setPortsFromPreferences();
    if (status != S_OK)
        return status;

    QIODevice* const device = stream.device();
    // Marks where the images begin, so that the bytes the memory consumes can be fetched once more
    // for restoreDocumentFrom.
    const qint64 imagesStart = device ? device->pos() : 0;
    if (!memory().loadViaStream(stream))
        return E_FAIL;
    const QByteArray images = readBack(device, imagesStart);
    preferences->PQ_loadLayout(&stream);
    announceLoad(toolkitObject());
    restoreDocumentFrom(*preferences, toolkitObject(), images);
    return S_OK;
}
