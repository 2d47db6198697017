#pragma once

#include "standins/host/midi_port.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace standin {

/// Upper-case pairs of digits with a blank between them.
std::string toHex(ByteView bytes);

/// A file with one line for each message: `<ms> <port> <in|out> <hex bytes>`.
class MidiLog {
public:
    /// Throws `std::runtime_error` when the file cannot be written.
    explicit MidiLog(const std::filesystem::path& file);

    /// [any thread] The line is in the file when this returns.
    void write(const MidiPort& port, ByteView message);

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::mutex m_mutex;
    std::ofstream m_file;
};

} // namespace standin
