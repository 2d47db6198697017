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

    /// Replaces the old file only when the new one is complete.
    void saveFrom(const instrument::Synthesizer& instrument) const;

private:
    bool isKept() const { return !m_lock.otherHolder(); }

    FileLock m_lock;
};

} // namespace standin
