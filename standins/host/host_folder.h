#pragma once

#include <filesystem>

namespace standin {

/// [any thread] The folder of what the host keeps for this user between runs, below the data folder: its own
/// project and the simulated instrument's memory, with their locks, and the place of its window. The same
/// absolute path all through a run, though opening a document changes the current folder. Each call makes it
/// where it does not exist, as at the first start or where it was removed while the host runs, so that what
/// is locked or saved there right after finds it; where it cannot be made, that lock or save tells why.
std::filesystem::path hostFolder();

} // namespace standin
