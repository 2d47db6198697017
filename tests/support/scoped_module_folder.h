#pragma once

#include "platform/module.h"

#include <filesystem>

namespace test {

/// [test thread] Makes every module find its files in the folder for the life of the scope, and then in its
/// own folder again, however the test ends: the setting is the process's, and the next test in the same
/// process would otherwise load its add-ons and definitions from a folder that is gone. One at a time.
class ScopedModuleFolder {
public:
    explicit ScopedModuleFolder(const std::filesystem::path& folder)
    {
        platform::overrideModuleFolder(folder);
    }
    ~ScopedModuleFolder() { platform::overrideModuleFolder({}); }
    ScopedModuleFolder(const ScopedModuleFolder&) = delete;
    ScopedModuleFolder& operator=(const ScopedModuleFolder&) = delete;
};

} // namespace test
