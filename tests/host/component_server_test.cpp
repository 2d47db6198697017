/*
 * Loads the built component library and tests its server entry points directly, with no host and
 * no display. Registration is checked through what the class and plug-in registries then hold, and
 * creation through the result codes. The tests share no editor; each fixture loads the library for
 * itself.
 */
#include "include/class_ids.h"
#include "platform/class_factory.h"
#include "platform/class_registry.h"
#include "platform/com_ptr.h"
#include "platform/component_library.h"
#include "platform/halyard/plugin_registry.h"
#include "tests/support/build_folders.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

namespace {

using namespace platform;

class ComponentServer : public testing::Test {
protected:
    // Made canonical because the registry entries are compared with this very path, and another
    // spelling of it would not be equal.
    const std::filesystem::path m_file = canonical(test::stageFolder() / "libkvgenericeditor.so");
    const ComponentLibrary m_library{m_file};
};

TEST_F(ComponentServer, RegistersItsClassesAndUnregistersThemOnce)
{
    ASSERT_EQ(m_library.registerServer(), S_OK) << m_library.loadError();
    EXPECT_EQ(findClass(CLSID_QuillonEditor), (ClassRegistration{"Marlo (Multi) Editor", m_file, "Both"}));
    EXPECT_EQ(findClass(CLSID_QuillonPropertyPage),
              (ClassRegistration{"Property Page for Marlo (Multi)", m_file, "Apartment"}));
    EXPECT_THAT(registeredPlugins(),
                testing::ElementsAre(PluginRegistration{CLSID_QuillonEditor, 0x2A42, "Marlo (Multi)"}));

    EXPECT_EQ(m_library.unregisterServer(), S_OK);
    EXPECT_FALSE(findClass(CLSID_QuillonEditor) || findClass(CLSID_QuillonPropertyPage));
    // The first call removed the entries, so a second finds nothing to remove and reports an
    // error.
    EXPECT_EQ(m_library.unregisterServer(), SELFREG_E_CLASS);
}

TEST_F(ComponentServer, ReportsARegistryThatCannotBeWritten)
{
    const test::TemporaryFolder folder;
    folder.write("file", "");
    // A plain file takes the place of the settings folder. Nothing can be created beneath a file,
    // whatever rights the user has.
    setenv("XDG_CONFIG_HOME", (folder.path() / "file").c_str(), 1);
    EXPECT_EQ(m_library.registerServer(), SELFREG_E_CLASS);
}

TEST_F(ComponentServer, CreatesNothingWithoutADisplayAndCanBeUnloadedUnlessLocked)
{
    ComPtr<IUnknown> object;
    // An unknown class is told apart from a known one that cannot be created, which gives E_FAIL
    // below.
    EXPECT_EQ(m_library.createInstance(CLSID{}, nullptr, IID_IUnknown, object.out()),
              CLASS_E_CLASSNOTAVAILABLE);
    for (const CLSID& classId : {CLSID_QuillonEditor, CLSID_QuillonPropertyPage})
        EXPECT_EQ(m_library.createInstance(classId, nullptr, IID_IUnknown, object.out()), E_FAIL);

    ComPtr<IClassFactory> factory;
    ASSERT_EQ(m_library.getClassObject(CLSID_QuillonEditor, IClassFactory::kId, factory.out()), S_OK);
    factory->LockServer(1);
    EXPECT_EQ(m_library.canUnloadNow(), S_FALSE);
    factory->LockServer(0);
    // The factory is still held here, so only the lock keeps the library loaded, not a reference
    // to the factory. The failed creations above must not have left anything counted either.
    EXPECT_EQ(m_library.canUnloadNow(), S_OK);
}

} // namespace
