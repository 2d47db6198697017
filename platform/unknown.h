#pragma once

#include "platform/guid.h"
#include "platform/interface.h"
#include "platform/status.h"

inline constexpr IID IID_IUnknown = makeGuid(0x1C8018F9, 0xF046, 0x4FC4, 0xA093, 0x5981736C15A1);

/// Root of every counted interface. Each interface names its own id `kId`. Implement it through
/// `ComObject` and hold it in a `ComPtr`.
class KV_INTERFACE IUnknown {
public:
    static constexpr IID kId = IID_IUnknown;

    /// [any thread] Hands out the interface with one reference, or null and `E_NOINTERFACE`.
    virtual HRESULT QueryInterface(const IID& iid, void** out) = 0;

    /// [any thread] Both return the new count.
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};
