#pragma once

#include "platform/halyard/midi_event.h"
#include "platform/unknown.h"

/// The bit for MIDI events, in the flags of `IHxInitialise::Initialise` and of the processing context.
inline constexpr std::uint8_t kHxProcessMidi = 0x40;

struct HxProcessContext {
    std::array<std::uint8_t, 24> reserved{};
    std::uint8_t flags = 0;
};
static_assert(sizeof(HxProcessContext) == 25);

/// Both mean something to the host alone; the component only tests them for null.
using HxEventHandle = const void*;
using HxEventPosition = const void*;

/// The host's input events of one `ProcessEvents` call, and valid only during it.
class KV_INTERFACE IHxEventList : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x3B48BA73, 0xD625, 0x4FC7, 0xB781, 0x36DCE36F4766);

    /// Both answer `S_OK` with a record of one of the `kinds`, whose block now belongs to the caller. The
    /// position starts null and is null again when no record follows.
    virtual HRESULT First(HxEventHandle* handle, HostMidiEvent* event, HxEventPosition* position,
                          std::uint32_t kinds) = 0;
    virtual HRESULT Next(HxEventHandle* handle, HostMidiEvent* event, HxEventPosition* position,
                         std::uint32_t kinds) = 0;
};

/// The host's MIDI output.
class KV_INTERFACE IHxEventOutput : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x1519F95E, 0x68BD, 0x4881, 0x96DD, 0xCDEC440D9A12);

    /// [any thread] Copies the events and answers `S_OK`. Never blocks or calls back.
    virtual HRESULT Output(const HostMidiEvent* events, std::uint32_t count) = 0;
};

/// What has become of the events that the host's MIDI output accepted for one port.
enum class HxDelivery : std::uint32_t {
    Delivered = 0, ///< All of them have gone out.
    Pending = 1,   ///< Some are still on their way.
    Lost = 2,      ///< Some never went out, nor will: the port or its server went away meanwhile.
};

/// The host's account of its MIDI output, beside `IHxEventOutput`.
class KV_INTERFACE IHxEventDelivery : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x5C2E8D41, 0x0B7A, 0x4F36, 0x9E12, 0x7A4D3B61C8F0);

    /// [any thread] Never blocks. Covers what was accepted since the port last opened or its account last
    /// started again; a port that the host no longer has counts as lost.
    virtual HRESULT GetDelivery(HxPortHandle port, HxDelivery* delivery) = 0;

    /// [any thread] Never blocks. Starts the port's account again, as a transmission begins: what was lost
    /// before counts no more, and what still waits to go out after a loss is dropped.
    virtual HRESULT RestartDelivery(HxPortHandle port) = 0;
};

/// The component's MIDI input.
class KV_INTERFACE IHxEventFilter : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x2D0F6AEC, 0x8CE3, 0x4122, 0xBEAE, 0xED38E70C1195);

    /// [any thread] Fetches the events and returns without waiting for their delivery.
    virtual HRESULT ProcessEvents(IHxEventList* events, const HxProcessContext* context) = 0;

    virtual HRESULT GetFilterInfo(std::int32_t* first, std::int32_t* second, std::int32_t* third) = 0;
    virtual HRESULT TestFlags(std::uint32_t flags) = 0;
};
