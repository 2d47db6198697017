#include "include/class_ids.h"
#include "platform/class_registry.h"
#include "platform/task_memory.h"
#include "platform/windows/native_window.h"
#include "tests/host/editor_fixture.h"
#include "tests/host/suppliers.h"
#include "tests/support/scoped_module_folder.h"
#include "utilities/gui_state.h"

#include <future>
#include <thread>

namespace test {
namespace {

using Component = EditorFixture;

/// Far longer than an answer that does not wait takes, far shorter than the GUI thread's longest wait.
constexpr std::chrono::seconds kAnswerLimit{5};

// The temporary owner frees the text only after the returned string has been copied from it. The
// text must not be null, as a string cannot be built from a null pointer.
std::wstring takeText(wchar_t* text)
{
    return TaskPtr<wchar_t>(text).get();
}

TEST_F(Component, IsCreatedFromTheRegistryAndChecksItsArguments)
{
    ASSERT_EQ(m_library.registerServer(), S_OK);
    ComPtr<IHxInitialise> editor;
    ASSERT_EQ(platform::createInstance(CLSID_QuillonEditor, nullptr, IHxInitialise::kId, editor.out()), S_OK);
    EXPECT_EQ(m_library.canUnloadNow(), S_FALSE);
    EXPECT_FALSE(queryInterface<IStream>(editor.get()));

    // Starts with a value that differs from the expected 0x40, so the check below proves that the
    // call wrote it.
    std::uint32_t flags = 0xFF;
    EXPECT_EQ(editor->Initialise(m_host->unknown(), m_host.get(), 0, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(editor->Initialise(nullptr, m_host.get(), 0, 0, &flags), E_INVALIDARG);
    EXPECT_EQ(editor->Initialise(m_host->unknown(), m_host.get(), 0, 0, &flags), S_OK);
    EXPECT_EQ(flags, 0x40U);
    // The two refused calls must not have subscribed, or the count would be higher.
    EXPECT_EQ(m_host->subscribers(), 1U);
    editor->Uninitialise();
}

TEST_F(Component, FindsAnAddOnInASubFolderAndPassesOverTheOtherFiles)
{
    // Without these two files the folder would hold nothing to pass over, and the test would prove
    // nothing.
    ASSERT_TRUE(exists(m_folder / "damaged.so") && exists(m_folder / "test_unwilling.so"));
    start();
    show();
    EXPECT_EQ(PanelsAddOn::alive, 1);
    onGuiThread([this] {
        QString path;
        EXPECT_EQ(services().CS_addOnPath(m_addOn, &path), S_OK);
        EXPECT_EQ(path.toStdString(), canonical(m_folder / "below"));
        IGenericEditorPluginInterface* found = nullptr;
        EXPECT_EQ(services().CS_findAddOn(&PanelsAddOn::kAddOnId, &found), S_OK);
        EXPECT_EQ(found, m_addOn);
    });
}

TEST_F(Component, ASecondInitialiseBindsThePortsAgainButNotTheAddOns)
{
    start();
    bindPorts();
    m_editor->initialise();
    // Still one subscription and one initialisation, although the host has now initialised twice.
    // The messages below then show that both directions work after the second call.
    EXPECT_EQ(m_host->subscribers(), 1U);
    EXPECT_EQ(m_addOn->initialisations, 1);
    EXPECT_TRUE(proxy().sendMIDI(Bytes{0xF0, 0xF7}));
    TestHost::feed(*m_editor->as<IHxEventFilter>(), kInput, {{0xF0, 0xF7}});
    // The message may reach the memory after feed() has returned, so the test waits for it.
    EXPECT_TRUE(waitUntil([this] { return memory().received().size() == 1; }));
}

TEST_F(Component, WithoutAMemoryApiItStillAnswersItsHost)
{
    // Set before create(), so that the component never sees a working memory.
    suppliers().memoryFactory = []() -> IUnknown* { return nullptr; };
    create();
    std::uint32_t flags = kHxProcessMidi;
    EXPECT_EQ(m_editor->component().Initialise(m_host->unknown(), nullptr, 0, 0, &flags), E_UNEXPECTED);
    EXPECT_EQ(m_editor->as<IHxEventFilter>()->ProcessEvents(nullptr, nullptr), E_FAIL);
    show();

    const auto services = m_editor->as<IHxServices>();
    EXPECT_EQ(services->TotalRecall(true, nullptr, 0), E_UNEXPECTED);
    wchar_t* text = nullptr;
    EXPECT_EQ(services->GetRecallFeatureSet(nullptr, &text, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(takeText(text), L"All;Current");
    // The folder holds a space, a # and a %, which mean something else in a URL, so they have to
    // come out as %20, %23 and %25.
    const ScopedModuleFolder elsewhere("/no #1/100%");
    services->GetImages(nullptr, &text);
    EXPECT_EQ(takeText(text), L"file:///no%20%231/100%25/image_on.png");
}

TEST_F(Component, ThePageFollowsItsHostAndKeepsItsEditorAlive)
{
    start();
    ComPtr page(&m_editor->page());
    const auto size = [&] {
        PropertyPageInfo info;
        page->GetPageInfo(&info);
        // Joining the three texts checks that only one of them says anything, and frees them all.
        EXPECT_EQ(takeText(info.title) + takeText(info.documentText) + takeText(info.helpFile),
                  L"Marlo (Multi)");
        return std::pair(info.size.width, info.size.height);
    };
    IUnknown* object = m_host->unknown();
    page->SetObjects(1, &object);
    EXPECT_EQ(size(), std::pair(996, 716));
    // The page has not been shown yet, so even a valid command is refused. Once it is shown, the
    // command 7 below is refused as an invalid argument instead.
    EXPECT_EQ(onGuiThread([&] { return page->Show(SW_HIDE); }), E_UNEXPECTED);

    show();
    // From 10 to 810 and from 20 to 620 makes 800 by 600. The window inside starts at 0, 0, since
    // its place is relative to the page and not to the host.
    const RECT area{10, 20, 810, 620};
    page->Move(&area);
    page->Activate(m_editor->window(), &area, false);
    EXPECT_EQ(size(), std::pair(800, 600));
    EXPECT_EQ(onGuiThread([this] { return mainWindow().geometry(); }), QRect(0, 0, 800, 600));
    // Activating a page that is already shown must not add a second child window.
    EXPECT_EQ(platform::childWindows(m_editor->window()).size(), 1U);
    EXPECT_EQ(onGuiThread([&] { return page->Show(7); }), E_INVALIDARG);

    m_editor->deactivate();
    // The page now refers to the editor itself. After the reset that reference is what keeps the
    // add-on alive and the size known.
    object = &m_editor->component();
    page->SetObjects(1, &object);
    m_editor.reset();
    EXPECT_EQ(PanelsAddOn::alive, 1);
    EXPECT_EQ(size(), std::pair(800, 600));
}

// A host may ask while it holds a lock that the GUI thread is waiting for.
TEST_F(Component, ThePageTellsItsSizeWithoutWaitingForTheGuiThread)
{
    start();
    IUnknown* object = m_host->unknown();
    m_editor->page().SetObjects(1, &object);
    std::promise<void> unblock;
    // The future is shared so that the lambda can be copied. The GUI thread stays blocked until
    // the promise is kept.
    postToGuiThread([blocked = unblock.get_future().share()] { blocked.wait(); });
    auto size = std::async(std::launch::async, [this] {
        PropertyPageInfo info;
        m_editor->page().GetPageInfo(&info);
        for (wchar_t* text : {info.title, info.documentText, info.helpFile})
            takeText(text);
        return std::pair(info.size.width, info.size.height);
    });
    // The outcome is noted before the GUI thread is released, and checked after. If the call did
    // wait, it can then still finish, and the test fails instead of hanging.
    const bool answered = size.wait_for(kAnswerLimit) == std::future_status::ready;
    unblock.set_value();
    EXPECT_TRUE(answered);
    EXPECT_EQ(size.get(), std::pair(996, 716));
}

TEST_F(Component, TearDownUnderADialogAndAStreamOfMidiLeavesASecondEditorWorking)
{
    start();
    bindPorts();
    show();
    // Frees m_editor for the second editor while the first lives on under its dialog.
    auto first = std::move(m_editor);
    // Posted and not awaited, because the modal dialog keeps the call from returning until it is
    // closed.
    postToGuiThread([&services = services()] {
        QWidget* none = nullptr;
        services.CS_openExtension(&PanelsAddOn::kAddOnId, PanelsAddOn::Dialog, &none, nullptr, true);
    });
    ASSERT_TRUE(waitUntil([] { return onGuiThread(NS_Utilities::modalWidgetActive); }));
    // The thread holds a filter reference of its own, so messages still come in while the first
    // editor is torn down.
    std::jthread stream([filter = first->as<IHxEventFilter>()](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            TestHost::feed(*filter, kInput, {{0xF0, 1, 0xF7}, {0xF0, 2, 0xF7}});
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    ASSERT_TRUE(waitUntil([this] { return !memory().received().empty(); }));

    start();
    first.reset();
    EXPECT_EQ(PanelsAddOn::dialogsRejected, 1);
    // Assigning an empty thread asks the old one to stop and joins it, which also drops its
    // reference to the filter. Only then can the first editor's add-on go and leave the second's
    // alone.
    stream = {};
    EXPECT_TRUE(waitUntil([] { return PanelsAddOn::alive == 1; }));

    show();
    EXPECT_EQ(openIndexes(), "1");
    EXPECT_EQ(m_library.canUnloadNow(), S_FALSE);
    end();

    // A further editor, started after the others have ended, must show the same open panels.
    start();
    show();
    EXPECT_EQ(openIndexes(), "1");
}

TEST_F(Component, TheLastReleaseDoesNotWaitForABlockedGuiThread)
{
    start();
    std::promise<void> unblock;
    postToGuiThread([blocked = unblock.get_future().share()] { blocked.wait(); });
    // Has to return while the GUI thread is blocked, since the promise is kept only afterwards;
    // waiting here would never end. The add-on is still alive on the next line because its
    // teardown is left to the GUI thread.
    m_editor.reset();
    EXPECT_EQ(PanelsAddOn::alive, 1);
    unblock.set_value();
}

} // namespace
} // namespace test
