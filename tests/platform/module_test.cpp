/*
 * Checks how module files and folders are found and how a path is matched to names on disk that
 * differ in case.
 */
#include "platform/module.h"
#include "platform/task_memory.h"
#include "tests/support/build_folders.h"
#include "tests/support/scoped_module_folder.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(Module, EachModuleFindsItsOwnFolderUnlessOneIsSet)
{
    // The address of a function inside the library serves as the module handle.
    const auto library = reinterpret_cast<HMODULE>(&CoTaskMemAlloc);
    const auto stage = std::filesystem::canonical(test::stageFolder());
    EXPECT_EQ(platform::moduleFile(platform::thisModule()).filename(), "platform_tests");
    EXPECT_EQ(platform::moduleFolder(library), stage);

    {
        const test::ScopedModuleFolder elsewhere("/elsewhere");
        EXPECT_EQ(platform::moduleFolder(library), "/elsewhere");
    }
    EXPECT_EQ(platform::moduleFolder(library), stage);
}

TEST(Module, PathsResolveWithoutRegardToCase)
{
    const test::TemporaryFolder folder;
    folder.write("KVEDITOR/Marlo/MAP.tpm", "");
    folder.write("KVEDITOR/Marlo/map.tpm", "");

    // An exact name wins: map.tpm is found although MAP.tpm fits too. Map.TPM has no exact match
    // and gives MAP.tpm. Parts that do not exist, such as New/File, are kept as they were asked
    // for.
    const std::pair<const char*, const char*> cases[] = {
        {"KVEditor/marlo/map.tpm", "KVEDITOR/Marlo/map.tpm"},
        {"kveditor/MARLO/Map.TPM", "KVEDITOR/Marlo/MAP.tpm"},
        {"KVEditor/Marlo/New/File", "KVEDITOR/Marlo/New/File"},
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(platform::resolveIgnoringCase(folder.path(), asked), folder.path() / found);
}

} // namespace
