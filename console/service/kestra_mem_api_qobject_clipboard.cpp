// Voices on the clipboard.

#include "console/description/vce_mem.h"
#include "console/description/voice_payload.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "include/mem_api_lock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// These two may wait for another program, so they are called without the memory API's lock.

QByteArray takeFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(VoiceClipboardPayload::kMimeType) : QByteArray();
}

void putOnClipboard(const QByteArray& payload)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(VoiceClipboardPayload::kMimeType, payload);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

/// Only the voice memory can convert an import's voices, so they pass through its bank, unseen.
std::optional<QByteArray> payloadOfImport(KestraIMemAPIQObject& voices, CLibraryFile* import, short bank,
                                          short first, short last)
{
    CSynthMemory& memory = voices.memory();
    const auto own = memory.getVoiceData(bank, first, last);
    if (!own)
        return std::nullopt;

    bool complete = true;
    for (short voice = first; complete && voice <= last; ++voice)
        complete = voices.copyToMainVoices(import, bank, voice, bank, voice, false);
    auto imported = complete ? memory.getVoiceData(bank, first, last) : std::nullopt;

    const auto locked = memory.voiceMap().lock();
    ByteView rest = asBytes(*own).subspan(VoiceClipboardPayload::kHeaderSize);
    for (int voice = first; voice <= last; ++voice) {
        const auto storage = memory.voiceMap().voiceMemory().voiceStorage(bank, voice);
        std::ranges::copy(rest.first(storage.size()), storage.begin());
        rest = rest.subspan(storage.size());
    }
    return imported;
}

} // namespace

bool KestraIMemAPIQObject::getVoiceData(short bank, short first, short last, QByteArray& payload)
{
    const MemAPILock lock(&m_server);
    const auto built = memory().getVoiceData(bank, first, last);
    if (built)
        payload = *built;
    return built.has_value();
}

bool KestraIMemAPIQObject::setVoiceData(short bank, short voice, const QByteArray& payload)
{
    const MemAPILock lock(&m_server);
    return memory().setVoiceData(bank, voice, payload);
}

bool KestraIMemAPIQObject::copyToClipboard(short bank, short first, short last, ImportHandle import)
{
    MemAPILock lock(&m_server);
    const auto payload =
        import ? payloadOfImport(*this, import, bank, first, last) : memory().getVoiceData(bank, first, last);
    lock.unlock();

    if (payload)
        putOnClipboard(*payload);
    return payload.has_value();
}

bool KestraIMemAPIQObject::canPasteFromClipboard(short bank, short)
{
    const QByteArray payload = takeFromClipboard();
    const auto copied = VoiceClipboardPayload::read(asBytes(payload));
    return copied && isBankEditable(bank) && bankType(static_cast<short>(copied->bank)) == bankType(bank);
}

bool KestraIMemAPIQObject::pasteFromClipboard(short bank, short voice)
{
    return isBankEditable(bank) && setVoiceData(bank, voice, takeFromClipboard());
}
