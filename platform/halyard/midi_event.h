#pragma once

#include <array>
#include <cstdint>

/// The host's number for a MIDI port while it is plugged in; 0 is no port.
using HxPortHandle = std::uint64_t;

enum class HxEventKind : std::uint32_t {
    Consumed = 0x1, ///< The record is empty or has been dealt with.
    NoteOff = 0x20,
    NoteOn = 0x40,
    KeyPressure = 0x80,
    ControlChange = 0x100,
    ProgramChange = 0x200,
    ChannelPressure = 0x400,
    PitchBend = 0x800,
    SystemExclusive = 0x10000,
};

/// The kinds whose records carry a block.
inline constexpr std::uint32_t kHxKindsWithBlock = 0x3F0000;
inline constexpr std::uint32_t kHxMidiKinds = 0x3F0FFF;

/// One whole MIDI message between host and component, in either direction.
struct HostMidiEvent {
    HxEventKind kind = HxEventKind::Consumed;
    std::uint32_t reserved4 = 0;
    std::uint64_t reserved8 = 0;
    HxPortHandle port = 0;
    std::uint32_t channel = 0;
    std::uint32_t reserved28 = 0;
    std::uint64_t reserved32 = 0;
    std::uint64_t sequenceNumber = 0;
    std::uint32_t reserved48 = 0; ///< 1 in records that the component builds.
    std::uint32_t reserved52 = 0;
    std::uint32_t exclusiveLength = 0;
    std::array<std::uint8_t, 4> data{}; ///< What follows the status byte of a short message.

    /// What follows F0, with the F7. From the host: task memory that the component frees. To the host:
    /// the sender's buffer, valid during the call.
    const std::uint8_t* exclusiveData = nullptr;
    std::uint64_t reserved72 = 0;

    constexpr bool hasBlock() const { return (static_cast<std::uint32_t>(kind) & kHxKindsWithBlock) != 0; }
};
static_assert(sizeof(HostMidiEvent) == 80);

/// A channel message as the wire and the event record know it.
struct HxShortMessageForm {
    HxEventKind kind;
    std::uint8_t status; ///< On channel 0.
    std::uint8_t length; ///< With the status byte.
};

inline constexpr std::array<HxShortMessageForm, 7> kHxShortMessageForms = {{
    {HxEventKind::NoteOff, 0x80, 3},
    {HxEventKind::NoteOn, 0x90, 3},
    {HxEventKind::KeyPressure, 0xA0, 3},
    {HxEventKind::ControlChange, 0xB0, 3},
    {HxEventKind::ProgramChange, 0xC0, 2},
    {HxEventKind::ChannelPressure, 0xD0, 2},
    {HxEventKind::PitchBend, 0xE0, 3},
}};
