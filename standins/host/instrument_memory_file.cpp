#include "standins/host/instrument_memory_file.h"

#include "platform/whole_file.h"
#include "standins/host/damaged_file.h"
#include "standins/host/host_folder.h"
#include "standins/instrument/memory_dumps.h"
#include "standins/instrument/synthesizer.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace standin {
namespace {

// The bulk dumps that the instrument would send of its whole memory.
constexpr const char* kMemoryFile = "instrument.syx";

// Named anew for each use, which makes the host's folder again where it was removed while the host runs.
fs::path memoryFile()
{
    return hostFolder() / kMemoryFile;
}

} // namespace

InstrumentMemoryFile::InstrumentMemoryFile()
    : m_lock(memoryFile(), FileLock::Folder::MadeAgain)
    , m_keptHere(!m_lock.otherHolder())
{}

std::optional<std::string> InstrumentMemoryFile::loadInto(instrument::Synthesizer& instrument) const
{
    if (!m_keptHere) {
        return "the simulated instrument's memory is kept by " + otherHost(m_lock.otherHolder().value_or(0))
               + "; this host's instrument starts from the power-on memory and is not kept";
    }
    const fs::path file = memoryFile();
    // One that cannot be looked at, such as a link that leads round in a loop, says why, as a project does.
    std::error_code error;
    if (!fs::exists(file, error) && !error)
        return std::nullopt;

    const std::optional<Bytes> contents = platform::readFile(file);
    std::optional<instrument::Memory> memory =
        contents ? instrument::memoryFromDumps(*contents) : std::nullopt;
    if (memory) {
        instrument.setMemory(std::move(*memory));
        return std::nullopt;
    }
    return moveAside(file,
                     "cannot load the simulated instrument's memory from " + file.string() + ": "
                         + (contents ? "it is damaged or incomplete"
                            : error  ? error.message()
                                     : "it is not readable"),
                     "the instrument starts from its power-on memory");
}

void InstrumentMemoryFile::saveFrom(const instrument::Synthesizer& instrument) const
{
    if (!m_keptHere)
        return;
    const fs::path file = memoryFile();
    if (const std::optional<pid_t> holder = m_lock.otherHolder()) {
        throw std::runtime_error("cannot save " + file.string()
                                 + ": the simulated instrument's memory is now kept by "
                                 + otherHost(*holder));
    }
    if (const std::error_code error = platform::replaceFile(file, instrument::dumpsOf(instrument.memory())))
        throw std::runtime_error("cannot save " + file.string() + ": " + error.message());
}

} // namespace standin
