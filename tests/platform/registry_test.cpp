/*
 * Checks the registry, which keeps its values in files, and the registration of classes and
 * plugins built on it. The fixture points the configuration folder at a temporary one, so a test
 * starts without keys. Registering the tiny component writes entries, findClass and
 * registeredPlugins read them back, and createInstance uses them to load the library.
 */
#include "platform/class_registry.h"
#include "platform/com_ptr.h"
#include "platform/component_library.h"
#include "platform/halyard/plugin_registry.h"
#include "platform/module.h"
#include "platform/stream.h"
#include "tests/platform/tiny_component.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace {

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

class Registry : public testing::Test {
protected:
    // Members are built before this body runs, so m_home already has its path. The 1 makes setenv
    // replace a value left by the environment or an earlier test.
    Registry() { setenv("XDG_CONFIG_HOME", m_home.path().c_str(), 1); }

    test::TemporaryFolder m_home;
    const std::filesystem::path m_library = moduleFolder(thisModule()) / "libtiny_component.so";
};

TEST_F(Registry, KeepsValuesUntilAKeyAboveIsRemoved)
{
    const RegistryKey top = RegistryKey::localMachine() / "Software";
    const RegistryKey key = top / "Maker\\Product";
    EXPECT_EQ(key.text("Name"), std::nullopt);
    ASSERT_TRUE(key.setText("Name", "12 Flügel\n"));
    ASSERT_TRUE(key.setText(RegistryKey::kDefaultValue, ""));
    // This subkey has the same name as a text value of its parent, and the two must not disturb
    // each other. The number is too large for a signed 32-bit integer.
    ASSERT_TRUE((key / "Name").setNumber("Quota", 4'000'000'000));

    EXPECT_EQ(key.text("Name"), "12 Flügel\n");
    EXPECT_EQ(key.number("Name"), std::nullopt);
    EXPECT_EQ(key.text(RegistryKey::kDefaultValue), "");
    // A slash separates keys just as a backslash does, so this is the key that was written above.
    EXPECT_EQ((top / "Maker/Product/Name").number("Quota"), 4'000'000'000);
    EXPECT_THAT(key.subKeys(), ElementsAre("Name"));
    EXPECT_FALSE((RegistryKey::classesRoot() / "Software").exists());

    EXPECT_TRUE(top.remove());
    EXPECT_FALSE(key.exists());
    // The key is already gone, and removing it again reports false.
    EXPECT_FALSE(top.remove());
}

TEST_F(Registry, NoNameLeadsOutOfItsKey)
{
    const RegistryKey key = RegistryKey::localMachine() / "Software";
    ASSERT_TRUE(key.setNumber("Kept", 1));
    // Each path climbs out of the key, as a\..\.. does by one level, or names no key below it.
    // Both the write and the removal must fail, and the value Kept must survive.
    for (const char* path : {"..", "a\\..\\..", ".", "", "/"}) {
        EXPECT_FALSE((key / path / "b").setNumber("n", 1)) << path;
        EXPECT_FALSE((key / path).remove()) << path;
    }
    EXPECT_FALSE(key.setNumber("/../n", 1));
    EXPECT_EQ(key.number("Kept"), 1);
}

TEST_F(Registry, AValueIsWrittenOnlyWhenItChanges)
{
    const RegistryKey key = RegistryKey::localMachine() / "Software/Maker";
    const std::filesystem::path file = m_home.path() / "Vantor/registry/machine/Software/Maker/@Name";
    // A changed value gives the file a new inode number, so an equal number after the second
    // setText shows that nothing was written. A file that cannot be examined counts as 0.
    const auto fileNumber = [&] {
        struct stat status {};
        return stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    ASSERT_TRUE(key.setText("Name", "Kestra"));
    const ino_t written = fileNumber();

    ASSERT_TRUE(key.setText("Name", "Kestra"));
    EXPECT_EQ(fileNumber(), written);
    ASSERT_TRUE(key.setText("Name", "Kestra 2"));
    EXPECT_NE(fileNumber(), written);
    EXPECT_EQ(key.text("Name"), "Kestra 2");
}

TEST_F(Registry, AFailedWriteIsReported)
{
    // An ordinary file takes the place of the registry folder, so no key can be created below it.
    m_home.write("Vantor/registry", "a file in the folder's place");
    EXPECT_EQ(ComponentLibrary(m_library).registerServer(), E_FAIL);
}

TEST_F(Registry, AHostFindsAndCreatesARegisteredPlugin)
{
    const ComponentLibrary library(m_library);
    ASSERT_EQ(library.registerServer(), S_OK) << library.loadError();
    const RegistryKey plugins = RegistryKey::localMachine() / "Software/Vantor/Lodrin/Plugins";
    // This key has plugin values, but its name is not a class id, so the listing must skip it.
    ASSERT_TRUE((plugins / "{no id}").setNumber("LODRIN_KEY_TYPE", 1));
    ASSERT_TRUE((plugins / "{no id}").setText("LODRIN_KEY_PLUGIN_NAME", "Junk"));

    EXPECT_THAT(registeredPlugins(), ElementsAre(PluginRegistration{kTinyClass, 0x2A42, "Tiny"}));
    EXPECT_EQ(findClass(kTinyClass), (ClassRegistration{"Tiny Editor", m_library, "Both"}));
    ComPtr<IStream> stream;
    EXPECT_EQ(createInstance(kTinyClass, nullptr, IStream::kId, stream.out()), S_OK);
    EXPECT_TRUE(stream);

    EXPECT_EQ(library.unregisterServer(), S_OK);
    EXPECT_THAT(registeredPlugins(), IsEmpty());
    EXPECT_EQ(createInstance(kTinyClass, nullptr, IStream::kId, stream.out()), REGDB_E_CLASSNOTREG);
}

TEST_F(Registry, AStaleRegistrationIsACleanError)
{
    m_home.write("damaged.so", "no library");
    // The cases run from a path with no file, a file that does not load and a module that is no
    // component to a library that does not know the class. A bare file name without a folder
    // counts as not registered.
    const struct {
        std::filesystem::path library;
        HRESULT status;
    } cases[] = {
        {m_home.path() / "missing.so", CO_E_DLLNOTFOUND},
        {m_home.path() / "damaged.so", CO_E_DLLNOTFOUND},
        {moduleFile(reinterpret_cast<HMODULE>(&moduleFile)), CO_E_ERRORINDLL},
        {m_library, CLASS_E_CLASSNOTAVAILABLE},
        {m_library.filename(), REGDB_E_CLASSNOTREG},
    };
    const CLSID otherClass = makeGuid(1, 2, 3, 4, 5);
    for (const auto& [library, status] : cases) {
        // Each round registers the same class again, so the new path has to replace the one before
        // it.
        ASSERT_TRUE(registerClass(otherClass, {"Other", library, "Both"}));
        void* object = this;
        EXPECT_EQ(createInstance(otherClass, nullptr, IUnknown::kId, &object), status) << library;
        EXPECT_EQ(object, nullptr) << library;
    }
}

} // namespace
