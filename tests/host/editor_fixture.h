/*
 * Runs an editor from the test's own copy of the component against a TestHost, and gives tests
 * short ways to drive and inspect it. A test goes through create(), initialise() and show(), with
 * start() joining the first two. end() waits until the library can be unloaded, after which
 * another editor may be started. Tests run on the host's thread while widgets belong to the GUI
 * thread, so windows() and narrow() hop there with onGuiThread(), whereas open() and find() must
 * already be called there.
 */
#pragma once

#include "include/client_services.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "platform/transport/midi_proxy.h"
#include "platform/transport/uuid.h"
#include "tests/host/editor_doubles.h"
#include "tests/support/build_folders.h"
#include "tests/support/gui_thread.h"
#include "tests/support/hosted_editor.h"
#include "tests/support/wait.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gmock/gmock.h>

#include <stdexcept>

namespace test {

/// The test's thread plays the host of the test's copy of the component.
class EditorFixture : public testing::Test {
protected:
    static constexpr GUID kInputId{1};
    static constexpr GUID kOutputId{2};
    static constexpr HxPortHandle kInput = 11;
    static constexpr HxPortHandle kOutput = 12;

    struct Window {
        QString title;
        QRect frame;
        friend bool operator==(const Window&, const Window&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Window& window)
        {
            return out << window.title.toStdString() << " at " << window.frame.x() << ',' << window.frame.y()
                       << ' ' << window.frame.width() << 'x' << window.frame.height();
        }
    };

    EditorFixture()
    {
        // Must precede the first create(). The counter reset after it is static and would carry
        // over from an earlier test.
        supplyEditorDoubles();
        PanelsAddOn::dialogsRejected = 0;
        m_host->plug({.id = kInputId, .handle = kInput});
        m_host->plug({.id = kOutputId, .handle = kOutput, .output = true});
    }

    void TearDown() override
    {
        end();
        EXPECT_EQ(m_host->subscribers(), 0U);
    }

    /// Ends the last editor, and with it the application.
    void end()
    {
        // Also works when no editor is left, as when a test has called end() itself before
        // TearDown(). The unload is awaited because parts of the editor may still be shutting down
        // after the release.
        m_editor.reset();
        ASSERT_TRUE(waitUntil([this] { return m_library.canUnloadNow() == S_OK; }));
        EXPECT_EQ(PanelsAddOn::alive, 0);
    }

    /// Throws, and so ends the test, where the editor found no add-on to drive.
    void create()
    {
        m_editor = std::make_unique<HostedEditor>(m_library, m_host);
        // Read after the constructor, which has the component make its add-on. The pointer owns
        // nothing and is stale once end() has run.
        m_addOn = PanelsAddOn::latest;
        if (!m_addOn)
            throw std::runtime_error("The editor loaded no add-on.");
    }

    void start()
    {
        create();
        m_editor->initialise();
    }

    /// Returns when the windows have been reopened.
    void show()
    {
        // Taken before show(), since the windows may be reopened before the wait begins.
        const int before = m_addOn->reopens;
        if (m_editor->window() == kNoWindow)
            m_editor->activate();
        m_editor->show();
        ASSERT_TRUE(waitUntil([&] { return m_addOn->reopens > before; }));
    }

    /// Has the host make its window as narrow as its menu bar allows.
    void narrow() const
    {
        // A width of 1 is below what the layout permits, so the main window settles at its minimum
        // hint. The wait is needed because the resize takes effect on the GUI thread.
        constexpr RECT kNarrow{0, 0, 1, HostedEditor::kWindowArea.bottom};
        m_editor->page().Move(&kNarrow);
        ASSERT_TRUE(waitUntil([this] {
            return onGuiThread(
                [this] { return mainWindow().width() == mainWindow().minimumSizeHint().width(); });
        }));
    }

    EditorMemory& memory() const { return *m_addOn->memory; }
    IClientServices& services() const { return *m_addOn->services; }
    TMIDIProxyInOut& proxy(int index = 0) const { return *memory().MAPI_ioProxy(index); }

    void bindPorts() const
    {
        memory().MAPI_prefs()->PQ_setValue(Preference::InputPortId, toQUuid(kInputId).toString());
        memory().MAPI_prefs()->PQ_setValue(Preference::OutputPortId, toQUuid(kOutputId).toString());
        memory().MAPI_setPortsFromPreferences();
    }

    /// The open windows, the lowest first.
    std::vector<Window> windows() const
    {
        return onGuiThread([this] {
            std::vector<Window> open;
            for (const QMdiSubWindow* frame : workspace().subWindowList(QMdiArea::StackingOrder)) {
                // A kept window that was closed stays in the list as a hidden one.
                if (!frame->isHidden())
                    open.push_back({frame->windowTitle(), frame->geometry()});
            }
            return open;
        });
    }

    /// Their indexes, as digits.
    std::string openIndexes() const
    {
        // Extension titles are bare indexes, so "321" means Notes lowest, Detail above it and
        // Mixer on top.
        std::string indexes;
        for (const Window& window : windows())
            indexes += window.title.toStdString();
        return indexes;
    }

    // GUI thread

    QMdiArea& workspace() const { return *memory().MAPI_workspace(); }
    QMainWindow& mainWindow() const { return *qobject_cast<QMainWindow*>(workspace().parentWidget()); }

    QWidget* open(int index, const QRect& geometry = {}) const
    {
        QWidget* window = nullptr;
        // A default QRect is passed as null, which leaves the placement to the editor.
        services().CS_openExtension(&PanelsAddOn::kAddOnId, index, &window,
                                    geometry.isNull() ? nullptr : &geometry, true);
        return window;
    }

    QWidget* find(int index) const
    {
        QWidget* window = nullptr;
        services().CS_findExtension(&PanelsAddOn::kAddOnId, index, &window);
        return window;
    }

    const std::filesystem::path m_folder = buildFolder() / "tests/host/editor";
    // Members are destroyed in reverse order, so an editor that is left goes before its host, and
    // the library goes after both.
    const platform::ComponentLibrary m_library{m_folder / "test_editor.so"};
    const ComPtr<TestHost> m_host = makeCom<TestHost>();
    std::unique_ptr<HostedEditor> m_editor;
    PanelsAddOn* m_addOn = nullptr;
};

} // namespace test
