// The extensions as a whole, the toolbar, and how Setup reads what is stored.

#include "include/add_on_ids.h"
#include "include/editor_settings.h"
#include "tests/addons/dialogs/dialog_rig.h"
#include "tests/support/scoped_module_folder.h"

#include <QLabel>
#include <QToolButton>

#include <set>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Opened = ClientServicesDouble::Extension;

class DialogsAddOn : public DialogRig {};

TEST_F(DialogsAddOn, EveryDialogOpensEndsAndDeletesItself)
{
    ASSERT_TRUE(memory.loadToEditBuffer(kNormalUser1, 0, false));
    editor.unplug();
    const std::set withoutDialog{
        Manual, Toolbar, New, Open, Import, Save, Close, SaveAs, after(MonitorEditedVoice, 1)};
    // Indices run from 1 up to and including the count. No user is passed, so open() rejects the
    // dialog as soon as its modal run has begun; true means that the run did begin.
    for (int index = 1; index <= addOn->GetExtensionCount(nullptr); ++index) {
        if (const auto extension = static_cast<DialogsExtension>(index); !withoutDialog.contains(extension)) {
            EXPECT_TRUE(open(extension)) << index;
        }
        memory.stopBulkRequest();
    }
    for (const unsigned nothing : {0U, 35U, 51U, unsigned{indexOf(Toolbar)}})
        EXPECT_EQ(addOn->CreateExtension(nothing, nullptr), nullptr) << nothing;
    // A deletion left to the event loop happens when events are delivered, so the window's
    // children are looked at after that.
    deliverEvents();
    EXPECT_THAT(window->findChildren<QDialog*>(), IsEmpty());
}

TEST_F(DialogsAddOn, TheToolbarsButtonsOpenTheirExtensionsAndALongNameStaysInSight)
{
    // The rig's handler would open what a button asks for. Without it a click leaves just the
    // request in services.opened.
    editor.services.onOpen = {};
    for (const char* name :
         {"OpenButton", "SaveButton", "SetupButton", "TransmitButton", "ReceiveButton", "MixerButton"}) {
        EXPECT_FALSE(child<QToolButton>(*window, name).icon().isNull()) << name;
        click(*window, name);
    }
    const QUuid own = GUID_DialogsAddOn;
    // One request per click, in the order of the names above: OpenButton asks for 13, SaveButton
    // for 15. MixerButton asks for an extension of another add-on.
    EXPECT_THAT(editor.services.opened,
                ElementsAre(Opened{own, 13}, Opened{own, 15}, Opened{own, 5}, Opened{own, 7}, Opened{own, 4},
                            Opened{GUID_LayerAddOn, 1}));

    // The file name has 200 letters, far more than fit in 400 pixels. The label must give way
    // without vanishing, and must not push the window wider.
    window->resize(400, 300);
    memory.setCurrentFileName(editor.folder.file(std::string(200, 'x')));
    const auto& label = child<QLabel>(*window, "DocumentNameLabel");
    EXPECT_TRUE(
        waitUntil([&] { return label.isVisible() && label.width() > 100 && window->width() == 400; }));
}

TEST_F(DialogsAddOn, ThePresetsAreOfferedLaterAndWhatWaitsEndsWithTheAddOn)
{
    editor.services.onOpen = {};
    addOn->Notify(UiEvent::WindowsReopened);
    EXPECT_THAT(editor.services.opened, IsEmpty());
    ASSERT_TRUE(waitUntil([&] { return !editor.services.opened.empty(); }));

    // This second notice and the two commands are still waiting when the add-on goes. If one
    // survived, a second request or a shown dialog would turn up below.
    addOn->Notify(UiEvent::WindowsReopened);
    open(Open);
    open(Manual);
    EXPECT_THAT(answers.shown(), IsEmpty()) << "the manual must not open under the caller's lock";
    addOn.reset();
    // This wait is meant to run out: the condition describes what must not happen, so the full
    // time has to pass.
    EXPECT_FALSE(waitUntil([&] { return !answers.shown().empty(); }, 5 * kShort));
    EXPECT_THAT(editor.services.opened, ElementsAre(Opened{GUID_DialogsAddOn, 9}));
}

TEST_F(DialogsAddOn, AMissingManualIsReportedWithItsPlace)
{
    const TemporaryFolder empty;
    const ScopedModuleFolder elsewhere(empty.path());
    open(Manual);
    EXPECT_TRUE(waitUntil([&] { return !answers.shown().empty(); }));
    EXPECT_TRUE(answers.messages().value(0).contains(empty.file("Manual.pdf")));
}

TEST_F(DialogsAddOn, SetupPrefersTheProjectAndShowsWhatItCannotListAsTheFirstRow)
{
    // A project device of 0 gives way to the stored one, and the list counts from 1: 0 with 5
    // shows "6", but 2 with 5 shows "3". Device 16 and the intervals 25 and -1 are not listed, so
    // the first rows, "1" and "0 ms", stand in for them.
    const struct {
        int preferredDevice, storedDevice, interval;
        const char* device;
        const char* shownInterval;
    } cases[] = {{0, 5, 30, "6", "30 ms"}, {2, 5, 25, "3", "0 ms"}, {0, 16, -1, "1", "0 ms"}};
    for (const auto& each : cases) {
        editor.prefs.PQ_setValue(Preference::DeviceNumber, each.preferredDevice);
        EditorSettings().setValue(settings::kDeviceNumber, each.storedDevice);
        EditorSettings().setValue(settings::kTransmitInterval, each.interval);
        EXPECT_TRUE(open(Setup, [&](QDialog& dialog) {
            EXPECT_EQ(picked(dialog, "DeviceNoComboBox"), each.device);
            EXPECT_EQ(picked(dialog, "DumpIntervalComboBox"), each.shownInterval);
            click(dialog, "CancelButton");
        }));
        // Cancel must not store the row that stood in for an unlisted value: 16 stays 16 although
        // "1" was shown.
        EXPECT_EQ(EditorSettings().value(settings::kDeviceNumber).toInt(), each.storedDevice);
    }
    EXPECT_FALSE(memory.DSL_documentDirty());
}

TEST_F(DialogsAddOn, SetupUnassignsAnAbsentPortAndMarksOnlyTheProject)
{
    editor.prefs.PQ_setValue(Preference::ConsoleInputPortId, QUuid::createUuid().toString());
    EditorSettings().setValue(settings::kConsoleInputPortName, "Old Desk");
    open(Setup, [](QDialog& dialog) {
        EXPECT_EQ(picked(dialog, "MIDIInRemoteComboBox"), "N/A - Old Desk");
        EXPECT_EQ(picked(dialog, "MIDIOutRemoteComboBox"), "Not Assigned");
        EXPECT_EQ(picked(dialog, "MIDIOutComboBox"), "Marlo Out");
        click(dialog, "OKButton");
    });
    EXPECT_EQ(editor.prefs.PQ_value(Preference::ConsoleInputPortId).toString(), QUuid().toString());
    EXPECT_FALSE(editor.prefs.PQ_value(Preference::ConsoleInputPortName).isValid());
    EXPECT_EQ(EditorSettings().value(settings::kOutputPortName).toString(), "Marlo Out");
    // The project counts as changed, yet the title lacks the asterisk that a modified document
    // gets.
    EXPECT_TRUE(memory.DSL_documentDirty());
    EXPECT_EQ(title(), "Untitled");
}

} // namespace
} // namespace test
