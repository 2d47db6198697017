#include "standins/host/instrument_memory_file.h"

#include "platform/whole_file.h"
#include "standins/host/damaged_file.h"
#include "standins/host/host_folder.h"
#include "standins/host/project_lock.h"
#include "standins/instrument/memory_dumps.h"
#include "standins/instrument/synthesizer.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace standin {
namespace {

// The bulk dumps that the instrument would send of its whole memory.
constexpr const char* kMemoryFile = "instrument.syx";

} // namespace

InstrumentMemoryFile::InstrumentMemoryFile()
    : m_file(hostFolder() / kMemoryFile)
    , m_lock(m_file)
{}

std::optional<std::string> InstrumentMemoryFile::loadInto(instrument::Synthesizer& instrument) const
{
    if (const std::optional<pid_t> holder = m_lock.otherHolder()) {
        return "the simulated instrument's memory is kept by " + otherHost(*holder)
               + "; this host's instrument starts from the power-on memory and is not kept";
    }
    if (!fs::exists(m_file))
        return std::nullopt;

    const std::optional<Bytes> contents = platform::readFile(m_file);
    std::optional<instrument::Memory> memory =
        contents ? instrument::memoryFromDumps(*contents) : std::nullopt;
    if (memory) {
        instrument.setMemory(std::move(*memory));
        return std::nullopt;
    }
    return moveAside(m_file,
                     "cannot load the simulated instrument's memory from " + m_file.string() + ": "
                         + (contents ? "it is damaged or incomplete" : "it is not readable"),
                     "the instrument starts from its power-on memory");
}

void InstrumentMemoryFile::saveFrom(const instrument::Synthesizer& instrument) const
{
    if (!isKept())
        return;
    if (const std::error_code error = platform::replaceFile(m_file, instrument::dumpsOf(instrument.memory())))
        throw std::runtime_error("cannot save " + m_file.string() + ": " + error.message());
}

} // namespace standin
