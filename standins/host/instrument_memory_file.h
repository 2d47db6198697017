#pragma once

#include "standins/host/file_lock.h"

#include <string>

namespace instrument {
class Synthesizer;
}

namespace standin {

/// The file that keeps the simulated instrument's memory for each user between runs, beside the host's own
/// project, whatever project a host opens: as a real instrument keeps its memory when the editor closes. The
/// first host that starts holds it; another one meanwhile has an instrument of its own, which starts from the
/// power-on memory and is not kept. What fails throws `std::runtime_error`.
class InstrumentMemoryFile {
public:
    InstrumentMemoryFile();

    /// Gives the instrument the memory that the file keeps; nothing when there is none yet. When it cannot be
    /// loaded and is moved aside, or when another host holds it, returns a line that says so.
    std::optional<std::string> loadInto(instrument::Synthesizer& instrument) const;

    /// Replaces the old file only when the new one is complete. Refuses where another host has held the
    /// memory since the start, as where its lock was removed meanwhile.
    void saveFrom(const instrument::Synthesizer& instrument) const;

private:
    FileLock m_lock;
    const bool m_keptHere;
};

} // namespace standin
