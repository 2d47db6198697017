#pragma once

#include <filesystem>

namespace standin {

/// [any thread] The folder of what the host keeps for this user between runs, below the data folder: its own
/// project and the simulated instrument's memory, with their locks, and the place of its window. It is made
/// where it does not exist yet and can be; where it cannot, saving there tells why.
std::filesystem::path hostFolder();

} // namespace standin
