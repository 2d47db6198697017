#pragma once

#include "platform/export.h"

#include <filesystem>

/// Names a loaded library or program: any address inside it. Null names the program.
using HMODULE = const void*;

namespace platform {

/// The library or program that the calling code is linked into.
__attribute__((visibility("hidden"))) inline HMODULE thisModule()
{
    static const char anchor = 0;
    return &anchor;
}

/// [any thread] The absolute path of the module's file; empty for an address in no module.
KVPLATFORM_EXPORT std::filesystem::path moduleFile(HMODULE module);

/// [any thread] The folder in which the module finds its files.
KVPLATFORM_EXPORT std::filesystem::path moduleFolder(HMODULE module);

/// [any thread] Makes `moduleFolder` answer this folder for every module; an empty path ends that. Lets a
/// test supply definition files and add-ons of its own.
KVPLATFORM_EXPORT void overrideModuleFolder(const std::filesystem::path& folder);

/// [any thread] `folder / relative`, with each name of `relative` spelt as it exists on disk: case does not
/// count, and an exact match wins. Names that do not exist stay as given, so a new file can be placed.
KVPLATFORM_EXPORT std::filesystem::path resolveIgnoringCase(const std::filesystem::path& folder,
                                                            const std::filesystem::path& relative);

} // namespace platform
