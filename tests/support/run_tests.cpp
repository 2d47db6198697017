/*
 * Readies a test process and runs its GoogleTest tests. The environment is rewritten first, then a
 * private display may start and Qt warnings become failures, and only then is a QApplication made,
 * since Qt picks its platform plugin from those variables at that moment.
 */
#include "tests/support/run_tests.h"

#include "appserver/app_server.h"
#include "tests/support/private_display.h"
#include "tests/support/qt_warnings.h"
#include "tests/support/temporary_folder.h"

#include <QApplication>

#include <gmock/gmock.h>

namespace test {

void isolateFromDesktop(const TemporaryFolder& home)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(name, home.path().c_str(), 1);
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR"})
        unsetenv(name);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    setenv("QT_NO_GLIB", "1", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
}

int runTests(int argc, char** argv, Surroundings surroundings)
{
    testing::InitGoogleMock(&argc, argv);
    // Listing needs no folder, display or application, so it returns before any is made.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const TemporaryFolder home;
    isolateFromDesktop(home);
    if (surroundings != Surroundings::Plain)
        startPrivateDisplay();
    failOnQtWarnings();

    // Host gets the display but, like Plain, no QApplication from here.
    if (surroundings != Surroundings::Gui)
        return RUN_ALL_TESTS();

    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CAppServer& server = CAppServer::Instance();
    const int result = RUN_ALL_TESTS();
    server.release();
    return result;
}

} // namespace test
