/*
 * Moves the editor's state between the memory API and a stream that belongs to the host. `Load`
 * and `Save` both go through `onGuiThread`, which lends the stream out in a `LentStream` and cuts
 * it off again once the wait is over. The memory API's own stream form is tried first, and only
 * `E_NOTIMPL` leads to the fallback format. A `Load` that comes before `beginLoading` just parks
 * the stream, and `beginLoading` then replays it.
 */
#include "host/comp_persist_stream.h"

#include "host/comp_hx_initialise.h"
#include "host/nested_work.h"
#include "include/class_ids.h"
#include "platform/stream_transfer.h"
#include "utilities/data_stream.h"
#include "utilities/threading.h"

#include <QDataStream>
#include <QtEndian>

namespace {

// Sixteen MiB, or 16,777,216 bytes. The fallback format holds to it in both directions, so it
// never writes a state that it would refuse to read.
constexpr std::uint32_t kLargestState = 0x1000000;

/// The host's stream, until the host's thread takes it back.
class LentStream final : public ComObject<IStream> {
public:
    explicit LentStream(IStream& stream)
        : m_stream(&stream)
    {}

    HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* done) override
    {
        // Held during the host's call as well, so `takeBack` waits for a transfer that is under
        // way. Every later one finds null and fails with a count of zero.
        const std::scoped_lock lock(m_mutex);
        setOptional(done, 0);
        return m_stream ? m_stream->Read(buffer, size, done) : E_FAIL;
    }

    HRESULT Write(const void* bytes, std::uint32_t size, std::uint32_t* done) override
    {
        const std::scoped_lock lock(m_mutex);
        setOptional(done, 0);
        return m_stream ? m_stream->Write(bytes, size, done) : E_FAIL;
    }

    void takeBack()
    {
        const std::scoped_lock lock(m_mutex);
        m_stream = nullptr;
    }

private:
    std::mutex m_mutex;
    IStream* m_stream;
};

// For a memory API without a stream form of its own, the state is a big-endian length and that many bytes.
using LengthField = std::array<std::uint8_t, sizeof(quint32)>;

HRESULT loadFallback(IMemAPI& memory, IStream& stream)
{
    LengthField length{};
    if (const HRESULT status = readExactly(stream, length); status != S_OK)
        return status;
    const auto size = qFromBigEndian<quint32>(length.data());
    // Checked before the buffer is made: a damaged length field could otherwise ask for almost 4
    // GiB. The bytes 00 00 01 00 announce 256 bytes of state.
    if (size > kLargestState)
        return E_FAIL;
    Bytes state(size);
    if (const HRESULT status = readExactly(stream, state); status != S_OK)
        return status;

    // `fromRawData` does not copy, so `state` has to outlive `data`.
    QDataStream data(QByteArray::fromRawData(reinterpret_cast<const char*>(state.data()), size));
    NS_Utilities::prepareStream(data);
    return memory.MAPI_loadViaStream(data);
}

HRESULT saveFallback(IMemAPI& memory, IStream& stream)
{
    // The state is collected in memory first, because its length goes ahead of it. A state that
    // fails to save or is too large therefore leaves the stream untouched.
    QByteArray state;
    QDataStream data(&state, QIODevice::WriteOnly);
    NS_Utilities::prepareStream(data);
    if (const HRESULT status = memory.MAPI_saveViaStream(data); status != S_OK)
        return status;
    if (state.size() > kLargestState)
        return E_FAIL;

    LengthField length{};
    qToBigEndian(static_cast<quint32>(state.size()), length.data());
    const HRESULT status = writeExactly(stream, length);
    return status == S_OK ? writeExactly(stream, Bytes(state.begin(), state.end())) : status;
}

} // namespace

CompIPersistStream::CompIPersistStream(CompIHxInitialise& component)
    : ComObject(component.unknown())
    , m_component(component)
{}

HRESULT CompIPersistStream::GetClassID(CLSID* out)
{
    setOptional(out, CLSID_QuillonEditor);
    return toStatus(out != nullptr);
}

HRESULT CompIPersistStream::IsDirty()
{
    return toStatus(m_component.documentModified());
}

HRESULT CompIPersistStream::GetSizeMax(std::uint64_t* out)
{
    setOptional(out, kLargestState);
    return toStatus(out != nullptr);
}

HRESULT CompIPersistStream::Load(IStream* stream)
{
    if (!stream)
        return E_FAIL;
    // The lock lasts until the end of this `if` statement, so it is not held while waiting for the
    // GUI thread below. A second early `Load` replaces the stream kept by the first.
    if (const std::scoped_lock lock(m_mutex); !m_loadingBegun) {
        if (NS_Utilities::mainThreadRunning())
            return E_UNEXPECTED;
        m_keptStream = ComPtr(stream);
        return S_OK;
    }
    return onGuiThread(*stream, [](IMemAPI& memory, IStream& lent) {
        const HRESULT status = memory.MAPI_loadIStream(&lent);
        return status == E_NOTIMPL ? loadFallback(memory, lent) : status;
    });
}

HRESULT CompIPersistStream::Save(IStream* stream, bool clearDirty)
{
    // The transfer dereferences the memory API without a test, so its absence has to be caught
    // here.
    if (!stream || !m_component.memoryAPI())
        return E_FAIL;
    return onGuiThread(*stream, [this, clearDirty](IMemAPI& memory, IStream& lent) {
        if (const HRESULT status = memory.MAPI_saveIStream(&lent); status != E_NOTIMPL)
            return status;
        const HRESULT status = saveFallback(memory, lent);
        if (status == S_OK && clearDirty)
            m_component.setDocumentModified(false);
        return status;
    });
}

void CompIPersistStream::beginLoading()
{
    // The flag is set before `Load` is called, or `Load` would only keep the stream again. The
    // lock is given up first because `Load` takes the same mutex, which is not recursive.
    std::unique_lock lock(m_mutex);
    m_loadingBegun = true;
    const ComPtr<IStream> kept = std::move(m_keptStream);
    lock.unlock();
    if (kept)
        Load(kept.get());
}

HRESULT CompIPersistStream::onGuiThread(IStream& stream, Transfer transfer)
{
    const auto lent = makeCom<LentStream>(stream);
    // The call may still run after the wait has ended, so it holds its own references to the
    // component and the lent stream and captures nothing from this stack frame.
    const auto status =
        TSimpleMarshaller::call([component = ComPtr(&m_component), lent, transfer = std::move(transfer)] {
            const NestedWork scope;
            const std::scoped_lock lock(component->lock());
            return transfer(*component->memoryAPI(), *lent);
        });
    // Has to come before returning: the host's stream is only borrowed for this call, and a late
    // transfer may still hold `lent`.
    lent->takeBack();
    // The GUI thread did not answer in time, whatever the stream holds.
    return status.value_or(E_UNEXPECTED);
}
