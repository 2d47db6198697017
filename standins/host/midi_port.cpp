/*
 * Derives a port's id by hashing its name and packing hash and direction into a GUID.
 */
#include "standins/host/midi_port.h"

namespace standin {
namespace {

// FNV-1a. Projects and settings store the ids, so this never changes.
std::uint64_t hashOf(std::string_view text)
{
    std::uint64_t hash = 0xCBF29CE484222325;
    for (const char character : text)
        hash = (hash ^ static_cast<std::uint8_t>(character)) * 0x100000001B3;
    return hash;
}

GUID idOf(const std::string& name, MidiPort::Direction direction)
{
    constexpr std::uint32_t kHostMark = 0x4D41524C;
    const std::uint64_t hash = hashOf(name);
    // The top 16 and low 48 bits together keep the whole hash.
    return makeGuid(kHostMark, 0, static_cast<std::uint16_t>(direction), hash >> 48, hash & 0xFFFF'FFFF'FFFF);
}

} // namespace

MidiPort::MidiPort(std::string name, Direction direction)
    : m_name(std::move(name))
    , m_direction(direction)
    , m_id(idOf(m_name, direction))
{}

} // namespace standin
