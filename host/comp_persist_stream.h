#pragma once

#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/stream.h"

#include <functional>
#include <mutex>

class CompIHxInitialise;
class IMemAPI;

/// The editor's state in the host's project. The state includes the windows, so `Load` and `Save` run on the
/// GUI thread while the host's thread waits. When that wait runs out they fail and leave the stream alone.
class CompIPersistStream final : public ComObject<IPersistStream> {
public:
    explicit CompIPersistStream(CompIHxInitialise& component);

    HRESULT GetClassID(CLSID* out) override;
    /// `E_FAIL` when nothing has changed.
    HRESULT IsDirty() override;
    /// Before `beginLoading` a host's thread gets `S_OK`, and the stream is kept.
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, bool clearDirty) override;
    HRESULT GetSizeMax(std::uint64_t* out) override;

    /// [without a lock] The component is initialised: loads the stream that was kept, if any.
    void beginLoading();

private:
    using Transfer = std::function<HRESULT(IMemAPI&, IStream&)>;

    HRESULT onGuiThread(IStream& stream, Transfer transfer);

    CompIHxInitialise& m_component;
    std::mutex m_mutex;
    bool m_loadingBegun = false;
    ComPtr<IStream> m_keptStream;
};
