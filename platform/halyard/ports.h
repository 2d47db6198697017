#pragma once

#include "platform/halyard/midi_event.h"
#include "platform/unknown.h"

struct HxPortEntry {
    HxPortHandle handle = 0;
    GUID id; ///< The same across runs and replugging; never shared by an input and an output.
    wchar_t* name = nullptr;
};
static_assert(sizeof(HxPortEntry) == 32);

/// The array and every name in it are task memory that the caller frees.
struct HxPortList {
    std::uint32_t count = 0;
    HxPortEntry* entries = nullptr;
};

class KV_INTERFACE IHxPortEnumerator : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x0A46DF43, 0xCC75, 0x4150, 0xA2E0, 0x8BF3063486F4);

    /// [any thread]
    virtual HRESULT EnumeratePorts(bool output, HxPortList* list) = 0;
};

enum class HxPortOperation : std::uint32_t { Disconnect = 0, Connect = 1, Change = 3 };

class KV_INTERFACE IHxPortConnector : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x06A0ED4C, 0x971D, 0x4D85, 0x8973, 0x0B885E07E4BE);

    /// [any thread] A client has one connection for each `number` and direction; `Change` names only the new
    /// port. `suffix` is null or task memory that the host frees.
    virtual HRESULT ConnectPort(HxPortOperation operation, const GUID& port, wchar_t* suffix,
                                const CLSID& clientClass, IUnknown* client, std::int32_t number) = 0;
};
