// The staged component with its memory service and add-ons, hosted by the test's own process.

#include "include/prefs_query.h"
#include "include/settings_keys.h"
#include "memapi/mem_proxy.h"
#include "platform/whole_file.h"
#include "standins/host/host_window.h"
#include "standins/host/hosted_editor.h"
#include "standins/host/recall.h"
#include "standins/host/simulated_devices.h"
#include "tests/support/build_folders.h"
#include "tests/support/gui_thread.h"
#include "tests/support/preset_offer.h"
#include "tests/system/desk.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <gmock/gmock.h>

namespace {

using Direction = standin::Recall::Direction;
using test::onGuiThread;
using test::waitUntil;

constexpr std::uint32_t kEverything = 0;
constexpr std::uint32_t kMultiOnly = 1;
constexpr auto kFirstByte = instrument::wire::address(0, 0, 0);

/// One editor with an instrument and a window of its own.
class Rig {
public:
    explicit Rig(const platform::ComponentLibrary& library)
    {
        EXPECT_TRUE(m_devices.selectOnFirstStart());
        m_editor.emplace(library, m_bay);
    }

    ~Rig()
    {
        m_editor.reset();
        EXPECT_THAT(instrument().malformed(), testing::IsEmpty());
    }

    standin::HostedEditor& editor() { return *m_editor; }
    instrument::Synthesizer& instrument() { return m_devices.instrument(); }
    surface::Console& console() { return m_devices.console(); }

    void attachConsole()
    {
        const auto entries = m_bay.entries();
        const auto handleOf = [&](const standin::MidiPort& port) {
            return std::ranges::find(entries, &port, [](const auto& each) { return each.port.get(); })
                ->handle;
        };
        m_editor->attachConsole(
            {.input = handleOf(m_devices.consoleInput()), .output = handleOf(m_devices.consoleOutput())});
    }

    void show()
    {
        m_window.open(m_editor->preferredSize(), {});
        m_editor->show(m_window.handle(), m_window.size());
        EXPECT_TRUE(test::declinePresetOffer());
    }

    standin::Recall recall(Direction direction, std::uint32_t features = kMultiOnly)
    {
        return {m_editor->services(), direction, features};
    }

    /// Has the editor fetch a multi that starts with this byte.
    void download(std::uint8_t firstByte)
    {
        instrument().setMultiByte(kFirstByte, firstByte);
        EXPECT_TRUE(recall(Direction::Download).outcome().completed);
    }

    /// The first byte of the multi in the editor's memory, as it arrives at the instrument.
    std::optional<std::uint8_t> upload()
    {
        instrument().setMultiByte(kFirstByte, ' ');
        EXPECT_TRUE(recall(Direction::Upload).outcome().completed);
        EXPECT_TRUE(waitUntil([this] { return instrument().multiByte(kFirstByte) != ' '; }));
        return instrument().multiByte(kFirstByte);
    }

private:
    standin::HostWindow m_window;
    standin::PortBay m_bay;
    standin::SimulatedDevices m_devices{m_bay};
    std::optional<standin::HostedEditor> m_editor;
};

/// [GUI thread] The open windows of the only editor, the lowest first.
QList<QMdiSubWindow*> frames()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (const auto* workspace = qobject_cast<QMdiArea*>(widget)) {
            auto all = workspace->subWindowList(QMdiArea::StackingOrder);
            all.removeIf([](const QWidget* frame) { return frame->isHidden(); });
            return all;
        }
    }
    return {};
}

/// [GUI thread] The memory API that the only editor's controls are bound to.
IMemAPI& memory()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (const auto* control = dynamic_cast<TMemProxy*>(widget); control && control->memAPI())
            return *control->memAPI();
    }
    throw std::runtime_error("no control is bound");
}

/// [GUI thread]
void chooseMenuItem(const QString& text)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        for (QAction* item : qobject_cast<QMenu*>(widget) ? widget->actions() : QList<QAction*>()) {
            if (!item->menu() && item->iconText().trimmed() == text) {
                item->trigger();
                return;
            }
        }
    }
    FAIL() << "No menu item " << text.toStdString();
}

/// Title and place of each window, once that many are open.
std::vector<std::string> windows(int count)
{
    EXPECT_TRUE(waitUntil([count] { return onGuiThread([] { return frames().size(); }) == count; }));
    return onGuiThread([] {
        std::vector<std::string> texts;
        for (const QMdiSubWindow* frame : frames())
            texts.push_back((frame->windowTitle() + QDebug::toString(frame->geometry())).toStdString());
        return texts;
    });
}

/// Counts the keys of the layout, each an index, ";" and an id in braces.
qsizetype windowsIn(const std::filesystem::path& project)
{
    const Bytes bytes = platform::readFile(project).value();
    return QByteArrayView(bytes).count(QByteArrayView("\0;\0{", 4));
}

class WholeEditor : public testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(standin::waitUntilUnloadable(m_library)); }

    const platform::ComponentLibrary m_library = standin::loadEditorLibrary(test::stageFolder());
};

TEST_F(WholeEditor, ARequestedDumpChangesTheMemoryAndAProjectOfAnotherVersionDoesNot)
{
    Rig rig(m_library);
    rig.download('A');
    Bytes later = rig.editor().save();
    ASSERT_EQ(std::string(later.begin(), later.begin() + 8), "QLNS2000");
    later[7] = '1';

    rig.download('B');
    const Bytes before = rig.editor().save();
    // The editor refuses every stream that it cannot take in alike; the host's project file tells another
    // version by its mark before the editor sees it.
    EXPECT_THAT([&] { rig.editor().load(later); },
                testing::ThrowsMessage<std::runtime_error>(testing::StrEq("it is damaged or incomplete")));
    EXPECT_TRUE(rig.editor().save() == before);
    EXPECT_EQ(rig.upload(), 'B');
}

/// Gives a stored voice of the instrument another name, as a frame from elsewhere would.
void rename(instrument::Synthesizer& synthesizer, std::uint8_t frame, std::uint8_t number)
{
    using instrument::wire::address;
    instrument::Patch patch = synthesizer.patch(frame, number);
    patch.begin()->second.front() ^= 1;
    synthesizer.receive(instrument::wire::dump(0, address(0x0E, frame, number), {}));
    for (const auto& [start, bytes] : patch)
        synthesizer.receive(instrument::wire::dump(0, start, bytes));
    synthesizer.receive(instrument::wire::dump(0, address(0x0F, frame, number), {}));
}

// The multi and 288 voices, some 16,000 dumps, arrive through the host's ring of 1024 events without a loss:
// one lost dump fails the recall. The way back restores the instrument's voices.
TEST_F(WholeEditor, ARecallOfEverythingGoesThroughTheHostWhole)
{
    constexpr std::pair<std::uint8_t, std::uint8_t> kVoices[] = {{0x40, 0}, {0x41, 127}, {0x42, 31}};
    Rig rig(m_library);
    rig.show();
    const auto stored = [&rig, &kVoices] {
        std::vector<instrument::Patch> patches;
        for (const auto& [frame, number] : kVoices)
            patches.push_back(rig.instrument().patch(frame, number));
        return patches;
    };
    const auto before = stored();
    EXPECT_EQ(rig.recall(Direction::Download, kEverything).outcome().text, "Completed download of All");

    for (const auto& [frame, number] : kVoices)
        rename(rig.instrument(), frame, number);
    ASSERT_NE(stored(), before);
    EXPECT_EQ(rig.recall(Direction::Upload, kEverything).outcome().text, "Completed upload of All");
    EXPECT_TRUE(waitUntil([&] { return stored() == before; }));
}

// A transfer that the musician starts in the editor ends a recall of the host, which must not pass the last
// progress off as the reason.
TEST_F(WholeEditor, ARecallThatATransferOfTheEditorCutsShortSaysWhereItStopped)
{
    // Slow enough that the transfer comes while the recall is under way.
    constexpr int kSlowInterval = 100;
    Rig rig(m_library);
    rig.show();
    windows(1);
    onGuiThread([] { memory().MAPI_prefs()->PQ_setValue(Preference::TransmitInterval, kSlowInterval); });

    std::atomic<bool> uploading = false;
    const standin::Recall recall(
        rig.editor().services(), Direction::Upload, kMultiOnly,
        [&](unsigned, const std::string& text) { uploading = text == "Uploading Multi"; });
    ASSERT_TRUE(waitUntil([&] { return uploading.load(); }));
    onGuiThread([] { QMetaObject::invokeMethod(memory().MAPI_qself(), "sendMultiBulk"); });
    EXPECT_EQ(recall.outcome().text, "stopped while Uploading Multi");
    EXPECT_FALSE(recall.outcome().completed);
}

TEST_F(WholeEditor, TwoEditorsKeepTheirOwnMemoryAndOneOutlivesTheOther)
{
    std::optional<Rig> first(m_library);
    std::optional<Rig> second(m_library);
    first->show();
    second->show();
    first->download('A');
    second->download('B');
    EXPECT_EQ(first->upload(), 'A');
    EXPECT_EQ(second->upload(), 'B');

    second->instrument().setMultiByte(kFirstByte, 'C');
    {
        const standin::Recall running = second->recall(Direction::Download);
        first.reset();
        EXPECT_TRUE(running.outcome().completed);
    }
    EXPECT_EQ(m_library.canUnloadNow(), S_FALSE);
    const Bytes project = second->editor().save();
    second.reset();
    ASSERT_TRUE(standin::waitUntilUnloadable(m_library));

    Rig third(m_library);
    third.editor().load(project);
    EXPECT_EQ(third.upload(), 'C');
}

TEST_F(WholeEditor, AnAttachedConsoleOutlastsANewDocumentAndIsHandedBackAndForth)
{
    constexpr int kRemoteOff = 39;
    constexpr int kRemoteOn = 41;
    constexpr int kLampMode = 45;
    Rig rig(m_library);
    surface::Console& console = rig.console();
    const auto volumeOf = [&](int part) {
        return rig.instrument().multiByte(instrument::wire::address(0x37, part, 0x0E));
    };
    rig.show();
    windows(1);
    ASSERT_TRUE(waitUntil([&] { return console.face().lamps[0] && console.face().position(8) > 0; }));
    rig.attachConsole();
    onGuiThread([] { chooseMenuItem("New"); });

    // Once the lamp is lit the fader page has been drawn, and it goes only if the timer runs.
    console.moveFader(0, 0);
    console.tap(kLampMode);
    ASSERT_TRUE(waitUntil([&] { return console.face().lamps[kLampMode]; }));
    EXPECT_TRUE(waitUntil([&] { return volumeOf(0) == 0 && console.face().field(0, 0) == "Bank"; }));

    const int position = console.face().position(1);
    const auto volume = volumeOf(1);
    console.tap(kRemoteOff);
    ASSERT_TRUE(waitUntil([&] { return !console.face().lamps[kRemoteOn]; }));
    console.moveFader(1, 0);
    console.tap(kRemoteOn);
    ASSERT_TRUE(waitUntil([&] { return console.face().lamps[kRemoteOn]; }));
    EXPECT_EQ(console.face().position(1), position);
    EXPECT_EQ(volumeOf(1), volume);
}

TEST_F(WholeEditor, AProjectBringsItsWindowsAndPreferencesToAnotherProcess)
{
    test::Desk desk;
    test::StagedHost& program = desk.host();
    const auto file = program.folder().path() / "song";
    std::vector<std::string> arranged;
    {
        Rig rig(m_library);
        rig.show();
        windows(1);
        onGuiThread([] {
            QMdiSubWindow* const mixer = frames().back();
            chooseMenuItem("Part 3");
            frames().back()->setGeometry(40, 60, 420, 300);
            mixer->setGeometry(200, 150, 500, 350);
            mixer->mdiArea()->setActiveSubWindow(mixer);
            chooseMenuItem("Common Detail");
            memory().MAPI_setPortsFromPreferences();
            memory().MAPI_prefs()->PQ_setValue(Preference::DeviceNumber, 5);
        });
        arranged = windows(3);
        ASSERT_FALSE(platform::replaceFile(file, rig.editor().save()));
    }
    // Without a choice in the settings, only the project can name the ports.
    ASSERT_FALSE(platform::replaceFile(settings::file(), {}));

    ASSERT_TRUE(program.start({"--project", file}));
    ASSERT_EQ(program.ask("save"), "ok");
    EXPECT_EQ(windowsIn(file), 3) << "Saved while the windows reopen";
    EXPECT_THAT(program.ask("ports"), testing::HasSubstr("out \"Simulated Marlo\" connected"));

    // Once the top window is closed, what that process saves can only come from its own windows.
    desk.declinePresets();
    desk.choose(test::Desk::kWindowsMenu, "Down Return");
    ASSERT_TRUE(waitUntil([&] { return program.ask("save") == "ok" && windowsIn(file) == 2; }));
    ASSERT_EQ(program.quit(), 0);
    arranged.pop_back();

    Rig rig(m_library);
    rig.editor().load(platform::readFile(file).value());
    rig.show();
    EXPECT_EQ(windows(2), arranged);
    EXPECT_EQ(onGuiThread([] { return memory().MAPI_prefs()->PQ_value(Preference::DeviceNumber).toInt(); }),
              5);
}

} // namespace
