#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace platform {
namespace {

struct Folders {
    std::mutex mutex;
    fs::path overridden;
    fs::path atLoad;
};

// Never destroyed: threads that a host leaves running may still ask while the process exits.
Folders& folders()
{
    static auto* const instance = [] {
        std::error_code ignored;
        return new Folders{{}, {}, fs::current_path(ignored)};
    }();
    return *instance;
}

// A library loaded by a relative name keeps that name, and opening a document changes the current folder.
[[maybe_unused]] const Folders& kTakenAtLoad = folders();

bool equalIgnoringCase(std::string_view left, std::string_view right)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(left, right, {}, lower, lower);
}

fs::path spellingOnDisk(const fs::path& folder, const fs::path& name)
{
    std::error_code error;
    if (fs::exists(folder / name, error))
        return name;

    std::optional<fs::path> found;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        const fs::path candidate = entry->path().filename();
        if (equalIgnoringCase(candidate.native(), name.native()) && (!found || candidate < *found))
            found = candidate;
    }
    return found.value_or(name);
}

} // namespace

fs::path moduleFile(HMODULE module)
{
    Dl_info info{};
    link_map* loaded = nullptr;
    if (module && !dladdr1(module, &info, reinterpret_cast<void**>(&loaded), RTLD_DL_LINKMAP))
        return {};

    // The program itself has no name in the link map.
    const fs::path name = loaded && *loaded->l_name ? loaded->l_name : "/proc/self/exe";
    std::error_code ignored;
    return fs::weakly_canonical(folders().atLoad / name, ignored);
}

fs::path moduleFolder(HMODULE module)
{
    {
        const std::scoped_lock lock(folders().mutex);
        if (!folders().overridden.empty())
            return folders().overridden;
    }
    return moduleFile(module).parent_path();
}

void overrideModuleFolder(const fs::path& folder)
{
    const std::scoped_lock lock(folders().mutex);
    folders().overridden = folder;
}

fs::path resolveIgnoringCase(const fs::path& folder, const fs::path& relative)
{
    fs::path resolved = folder;
    for (const fs::path& name : relative.relative_path())
        resolved /= spellingOnDisk(resolved, name);
    return resolved;
}

} // namespace platform
