#pragma once

#include "platform/halyard/ports.h"

/// Value: `HxMidiThru`.
inline constexpr GUID kHxMidiThruProperty = makeGuid(0xFEF1A709, 0x5B73, 0x4F7D, 0xB190, 0xAC0866426F29);

/// Value: `HxConsolePort`.
inline constexpr GUID kHxConsolePortProperty = makeGuid(0x0E5D10C1, 0x3053, 0x4334, 0xA08B, 0x606DBD1CDAB0);

/// Value: 32 bits, `kHxConsoleModeOn` while the console belongs to the component.
inline constexpr GUID kHxConsoleModeProperty = makeGuid(0x82D4D789, 0xC8BC, 0x4CF1, 0xB9F6, 0x88F5D7657626);
inline constexpr std::uint32_t kHxConsoleModeOn = 1;

struct HxMidiThru {
    std::uint32_t enabled = 0;
    std::array<std::uint32_t, 2> hostData{};
};
static_assert(sizeof(HxMidiThru) == 12);

/// The ports of a console that is attached through the host.
struct HxConsolePortRecord {
    HxPortHandle input = 0;
    std::uint64_t reserved = 0;
    HxPortHandle output = 0;
};
static_assert(sizeof(HxConsolePortRecord) == 24);

struct HxConsolePort {
    enum class Kind : std::uint32_t { None = 0, Attached = 2 };

    Kind kind = Kind::None;
    std::uint32_t readerOwnsRecord = 0; ///< Non-zero: `record` is task memory that the reader frees.
    HxConsolePortRecord* record = nullptr;
};
static_assert(sizeof(HxConsolePort) == 16);

/// The host's own settings. Any thread may call; an unknown id or a wrong size fails.
class KV_INTERFACE IHxPreferences : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x52C37330, 0x75F4, 0x4BA9, 0x918F, 0x8726619DE109);

    virtual HRESULT ReadProperty(const GUID& id, void* value, std::uint32_t size) = 0;
    virtual HRESULT WriteProperty(const GUID& id, const void* value, std::uint32_t size) = 0;
};
