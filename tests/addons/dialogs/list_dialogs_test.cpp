/*
 * Works the list dialogs and the Store dialog through their widgets, and compares what is shown
 * with the values in memory and the messages on the port. Selecting a row writes its value at
 * once, so OK has only to keep it, while Cancel and Escape must write the old value back. Taking
 * the port's messages empties it, so an expectation sees just what came since the last one. Most
 * tests use the rig's own memory; the one about skipped rows passes open() a small device of its
 * own.
 */
#include "include/editor_settings.h"
#include "tests/addons/dialogs/dialog_rig.h"
#include "tests/support/test_memory.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class ListDialogs : public DialogRig {
protected:
    static constexpr int kPart = 3;
    static constexpr ::Address kArpeggio{0x36, 0x00, 0x12};
    static constexpr ::Address kSend = multi::ofPart(kPart, 0x12);

    static QListWidget& list(const QDialog& dialog) { return *dialog.findChild<QListWidget*>(); }

    // The two bank numbers and the program together identify the part's voice, whichever view it
    // was picked in.
    std::array<int, 3> voiceOfPart() const
    {
        return {editor.get(multi::ofPart(kPart, multi::kBankMsb)),
                editor.get(multi::ofPart(kPart, multi::kBankLsb)),
                editor.get(multi::ofPart(kPart, multi::kProgram))};
    }

    // Matches the start of a message only, so a caller may leave out the value: "37 03 00" accepts
    // any, "37 03 02 05" wants 5.
    static auto changes(const char* address) { return StartsWith(std::string("F0 7D 10 4B ") + address); }

    const DialogsExtension partVoice = after(FirstPartVoice, kPart);
};

TEST_F(ListDialogs, BrowsingVoicesSendsOnlyWhatChangesAndEscapeRestoresThePart)
{
    // No view has the number 7. The dialog falls back to "Bank", and Escape must leave the 7 in
    // the settings.
    EditorSettings().setValue(settings::kVoiceSearchMode, 7);
    editor.set(multi::ofPart(kPart, multi::kProgram), 9);
    editor.set(kSend, 3);
    const Bytes before = editor.multiImage();
    // Drops the messages of the edits above, which would otherwise be counted as the dialog's.
    editor.port.take();

    open(partVoice, [&](QDialog& dialog) {
        EXPECT_EQ(picked(dialog, "SearchModeComboBox"), "Bank");
        EXPECT_THAT(editor.port.takeHex(), ElementsAre(changes("37 03 02 09")));
        list(dialog).setCurrentRow(5);
        EXPECT_THAT(editor.port.takeHex(), ElementsAre(changes("37 03 02 05")));

        const auto& banks = child<QComboBox>(dialog, "BankComboBox");
        pick(dialog, "BankComboBox", banks.itemText(banks.currentIndex() + 1));
        // Only a new bank sends the two bank numbers. The list then starts on its first row, hence
        // program 0; within a bank, the program alone was sent.
        EXPECT_THAT(editor.port.takeHex(),
                    ElementsAre(changes("37 03 00"), changes("37 03 01"), changes("37 03 02 00")));
        EXPECT_NE(editor.get(kSend), 3) << "a voice brings its own send";
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // As a tear-down would, whose request was already on its way.
        dialog.reject();
    });
    EXPECT_EQ(editor.get(kSend), 3);
    // The whole image is compared, as a voice changes more of the part than its bank and program.
    EXPECT_TRUE(editor.multiImage() == before);
    EXPECT_EQ(EditorSettings().value(settings::kVoiceSearchMode).toInt(), 7);
}

TEST_F(ListDialogs, TheVoiceSurvivesAChangeOfViewAndReturnKeepsIt)
{
    EditorSettings().remove(settings::kVoiceSearchMode);
    editor.set(multi::ofPart(kPart, multi::kProgram), 9);
    auto expected = voiceOfPart();
    open(partVoice, [&](QDialog& dialog) {
        EXPECT_EQ(picked(dialog, "SearchModeComboBox"), "Category");
        EXPECT_EQ(voiceOfPart(), expected);
        // This category has no voices here, so there is nothing to confirm: OK is disabled, and
        // Return must neither close the dialog nor change the part.
        pick(dialog, "BankComboBox", "Organ");
        EXPECT_FALSE(child(dialog, "OKButton").isEnabled());
        QTest::keyClick(&list(dialog), Qt::Key_Return);
        EXPECT_EQ(voiceOfPart(), expected) << "an empty list selects nothing";

        pick(dialog, "BankComboBox", "-------");
        // This list runs on across banks of 128 voices. Row 132 is thus the fifth voice of the
        // second bank, which the Bank view shows in row 4.
        list(dialog).setCurrentRow(128 + 4);
        expected = voiceOfPart();
        pick(dialog, "SearchModeComboBox", "Bank");
        EXPECT_EQ(list(dialog).currentRow(), 4);
        QTest::keyClick(&list(dialog), Qt::Key_Return);
    });
    EXPECT_EQ(voiceOfPart(), expected);
    // Return stores the view as OK would. The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(EditorSettings().value(settings::kVoiceSearchMode, -1).toInt(), 0);
}

TEST_F(ListDialogs, TheArpeggioListOpensOnTheValueAndCancelWritesItBack)
{
    // User arpeggios start at 8192 and are counted from 1, so 8200 is 8192 + 8, "User 9". 0x3FFF
    // is listed under "Preset" as "No Type".
    const struct {
        int value;
        const char* bank;
        const char* row;
    } cases[] = {{8200, "User", "User 9"}, {0x3FFF, "Preset", "No Type"}};
    for (const auto& each : cases) {
        editor.set(kArpeggio, each.value);
        open(Arpeggio, [&](QDialog& dialog) {
            EXPECT_EQ(picked(dialog, "BankCombo"), each.bank);
            EXPECT_EQ(list(dialog).currentItem()->text(), each.row);
            EXPECT_EQ(editor.get(kArpeggio), each.value);
            // Picking a bank selects its first row and writes that value, even in the second case,
            // where "Preset" was already shown.
            pick(dialog, "BankCombo", "Preset");
            EXPECT_EQ(editor.get(kArpeggio), 0);
            click(dialog, "CancelButton");
        });
        EXPECT_EQ(editor.get(kArpeggio), each.value);
    }

    open(FirstArpeggioVariation, [&](QDialog& dialog) {
        pick(dialog, "BankCombo", "User");
        click(dialog, "OKButton");
    });
    EXPECT_EQ(editor.get({0x36, 0x00, 0x28}), 8192);
}

TEST_F(ListDialogs, AParameterThatTheDeviceLacksGivesAnEmptyListAndNoWrite)
{
    for (const DialogsExtension extension : {FirstElementWave, DrumKeyWave, NormalPhrase}) {
        // Both ways out are tried, since OK could write a selection and Cancel an old value, and
        // here there is neither.
        for (const char* button : {"OKButton", "CancelButton"}) {
            open(extension, [&](QDialog& dialog) {
                pick(dialog, "BankCombo", "User");
                EXPECT_EQ(list(dialog).count(), 0);
                click(dialog, button);
            });
        }
    }
    EXPECT_THAT(editor.port.take(), IsEmpty());
    EXPECT_FALSE(memory.isDocDirty());
}

TEST_F(ListDialogs, ARowWritesItsOwnValueWhateverIsSkipped)
{
    const struct {
        DialogsExtension extension;
        const char* path;
        short c;
    } cases[] = {{LastElementWave, "FEkNormalElement/kNrmElmWaveNumber", 3},
                 {DrumPhrase, "00kDrumAudition/kDrmAudPhraseNumber", 7}};
    for (const auto& each : cases) {
        const auto device = makeCom<TestMemory>();
        const test::Address address{.a = 0x41, .b = 2, .c = each.c};
        device->defineName(each.path, {{.a = address.a, .c = 7, .b = address.b}});
        // With the range 2 to 5 and no text for 3, the rows are "two", "four" and "five". The
        // value 4 therefore sits in row 1, and row 2 must write 5, not the 4 that minimum plus row
        // would give.
        device->define(address, {.value = 4, .minimum = 2, .maximum = 5});
        device->setStringList(TextKind::Value, {"zero", "one", "two", "", "four", "five"});

        const auto user = [&](QDialog& dialog) {
            EXPECT_EQ(list(dialog).count(), 3);
            EXPECT_EQ(list(dialog).currentItem()->text(), "four");
            list(dialog).setCurrentRow(2);
            click(dialog, "OKButton");
        };
        open(each.extension, user, device.get());
        EXPECT_EQ(device->value(address), 5);
    }
}

TEST_F(ListDialogs, StoreRefusesAForeignNameAndStaysOpenUnlessItStored)
{
    ASSERT_TRUE(memory.loadToEditBuffer(kNormalUser2, 3, false));
    memory.setVoiceName(kNormalUser2, 99, "Target");
    open(Store, [&](QDialog& dialog) {
        auto& name = child<QLineEdit>(dialog, "cVoiceNameEdit");
        auto& voices = child<QTreeWidget>(dialog, "cVoiceList");
        const QString initial = name.text();
        EXPECT_EQ(child<QComboBox>(dialog, "MemBankComboBox").count(), 2);
        EXPECT_EQ(picked(dialog, "MemBankComboBox"), memory.bankName(kNormalUser2));
        EXPECT_EQ(voices.currentItem()->text(0), "  4");

        // Neither name is plain ASCII. The button then stores nothing, reports it and puts the
        // former name back.
        for (const QString& foreign : {QStringLiteral("Fl\u00F6te"), QStringLiteral("C\u266F")}) {
            name.setText(foreign);
            click(dialog, "StoreButton");
            EXPECT_EQ(name.text(), initial);
        }
        // The yen sign is taken for a backslash as soon as the text is set, so this name passes
        // without a message.
        name.setText(QStringLiteral("A\u00A5B"));
        EXPECT_EQ(name.text(), "A\\B");

        constexpr int kNoSuchVoice = 999;
        // The row now points to a voice that does not exist, so storing fails. The dialog stays
        // open, but the edited voice already has its new name.
        voices.currentItem()->setData(0, Qt::UserRole, kNoSuchVoice);
        click(dialog, "StoreButton");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(memory.getEditVoiceName().trimmed(), "A\\B");

        // A name of blanks is replaced by "Untitled", and this time the chosen row is real, so
        // voice 99 loses the name "Target".
        name.setText("   ");
        voices.setCurrentItem(voices.topLevelItem(99));
        click(dialog, "StoreButton");
        EXPECT_EQ(memory.getEditVoiceName().trimmed(), "Untitled");
    });
    EXPECT_THAT(answers.messages(),
                ElementsAre("Use the ASCII characters only", "Use the ASCII characters only"));
    EXPECT_NE(memory.voiceName(kNormalUser2, 99).trimmed(), "Target");
}

} // namespace
} // namespace test
