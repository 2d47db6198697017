/*
 * Lets a wrapper test act as the host on its own thread while CForeignWindowWrapper objects are
 * made, shown and destroyed through onGuiThread(). wrap() embeds a wrapper in a host window and
 * keeps it in m_wrappers; focus reports go through record() into a list that takeReports()
 * empties. A test waits for an effect with dispatchUntil(), which keeps the host's own messages
 * moving meanwhile.
 */
#pragma once

#include "appserver/app_server.h"
#include "appserver/foreign_window_wrapper.h"
#include "platform/windows/messages.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_table.h"
#include "tests/support/gui_thread.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace test {

/// The test's thread plays the host; the wrappers live on the GUI thread.
class WrapperFixture : public testing::Test {
protected:
    using Report = std::pair<QObject*, int>;

    void TearDown() override
    {
        // The wrappers are destroyed before the server is released, within one call on the GUI
        // thread, so none outlives the reference taken by startServer().
        onGuiThread([this] {
            m_wrappers.clear();
            m_server.release();
        });
        EXPECT_TRUE(waitUntil([] { return !CAppServer::MS(); }));
    }

    static HWND shownWindow(HWND parent, const RECT& place)
    {
        const HWND window = platform::createWindow(parent, place);
        platform::showWindow(window);
        return window;
    }

    static void record(QObject* wrapper, int active) { reports.emplace_back(wrapper, active); }

    CForeignWindowWrapper* wrap(HWND host, CForeignWindowWrapper::FocusCallback callback = record)
    {
        return onGuiThread([&] {
            const QPoint position(5, 10);
            const QSize size(300, 200);
            m_wrappers.push_back(std::make_unique<CForeignWindowWrapper>(host, &position, &size, callback));
            m_wrappers.back()->show();
            return m_wrappers.back().get();
        });
    }

    [[nodiscard]] static bool dispatchUntil(const std::function<bool()>& condition)
    {
        return waitUntil([&] { return platform::dispatchMessages() && condition(); });
    }

    static std::vector<Report> takeReports() { return std::exchange(reports, {}); }

    // Static because record() has no fixture object to write to; entries stay, even into the next
    // test, until takeReports() swaps in an empty list.
    static inline std::vector<Report> reports;
    CAppServer& m_server = startServer();
    std::vector<std::unique_ptr<CForeignWindowWrapper>> m_wrappers;

private:
    // As in a real host, the connection to the X server is there before the editor's.
    static CAppServer& startServer()
    {
        platform::destroyWindow(platform::createWindow(kNoWindow, {}));
        return CAppServer::Instance();
    }
};

} // namespace test
