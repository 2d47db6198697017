#include "standins/host/midi_log.h"

#include <algorithm>

namespace standin {

std::string toHex(ByteView bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

MidiLog::MidiLog(const std::filesystem::path& file)
    : m_file(file)
{
    if (!m_file)
        throw std::runtime_error("cannot write the MIDI log " + file.string());
}

void MidiLog::write(const MidiPort& port, ByteView message)
{
    std::string name = port.name();
    std::ranges::replace_if(
        name, [](unsigned char character) { return character <= ' '; }, '_');

    const std::scoped_lock lock(m_mutex);
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    m_file << elapsed / std::chrono::milliseconds(1) << ' ' << name
           << (port.direction() == MidiPort::Direction::Output ? " out " : " in ") << toHex(message)
           << std::endl;
}

} // namespace standin
