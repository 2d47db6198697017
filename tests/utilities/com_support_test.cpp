/*
 * Checks the text, id and class creation helpers against a small component library. The last test
 * registers that library, creates an object through its class id and unregisters it again, so
 * creation must fail before and after.
 */
#include "platform/com_ptr.h"
#include "platform/component_library.h"
#include "platform/module.h"
#include "platform/task_memory.h"
#include "tests/platform/tiny_component.h"
#include "utilities/com_support.h"
#include "utilities/v_guid.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(ComSupport, TaskStringsHoldAnyText)
{
    using Text = TaskPtr<wchar_t>;
    // The last character needs two UTF-16 units in a QString but a single wchar_t here, so copying
    // unit by unit would not pass.
    EXPECT_STREQ(Text(CreateOLEString(QString("Flöte \U0001D11E"))).get(), L"Flöte \U0001D11E");
    EXPECT_STREQ(Text(CreateOLEString(QString())).get(), L"");
    EXPECT_STREQ(Text(CreateOLEString(static_cast<const wchar_t*>(nullptr))).get(), L"");
}

TEST(ComSupport, AnIdKeepsItsFieldsInOrder)
{
    // The last eight bytes are split two and six in the text: 9 and 10 become 090A, and 11 to 16
    // become 0B0C0D0E0F10.
    const V_GUID id(0x01020304, 0x0506, 0x0708, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(toString(id), "{01020304-0506-0708-090A-0B0C0D0E0F10}");
}

TEST(ComSupport, ARegisteredClassIsCreatedByItsId)
{
    const auto create = [](const IID& iid) {
        return ComPtr<IUnknown>::adopt(CreateIUnknown(iid, kTinyClass));
    };
    EXPECT_FALSE(create(IUnknown::kId));

    const platform::ComponentLibrary library(platform::moduleFolder(nullptr)
                                             / "../platform/libtiny_component.so");
    ASSERT_EQ(library.registerServer(), S_OK) << library.loadError();
    EXPECT_TRUE(create(IUnknown::kId));
    EXPECT_FALSE(create(IID{}));
    EXPECT_EQ(library.unregisterServer(), S_OK);
    EXPECT_FALSE(create(IUnknown::kId));
}

} // namespace
