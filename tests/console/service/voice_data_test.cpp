#include "console/description/multi_addresses.h"
#include "console/description/voice_payload.h"
#include "include/add_on_ids.h"
#include "tests/support/editor_memory.h"
#include "tests/support/printers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QWidget>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr short kUser1 = 0;
constexpr short kUser2 = 1;
constexpr short kDrumUser = 2;
constexpr short kPreset1 = 6;

class VoiceData : public testing::Test, public test::EditorMemory {
protected:
    void nameVoices(short first, const QStringList& texts)
    {
        for (const QString& name : texts)
            voices.setVoiceName(kUser1, first++, name);
    }

    QStringList names(short bank, short first, int count)
    {
        QStringList found;
        for (QString category; found.size() < count; ++first)
            found += voices.voiceNameCategory(bank, first, category);
        return found;
    }

    /// The first letter of the edited normal voice's name.
    std::span<std::uint8_t> editedInitial() const
    {
        CPrmCtrl& map = memory().voiceMap();
        return map.paramBytes(multi::kType, map.categoryRecord(kUser1)->nameAddress.address);
    }

    IKestraVoiceData& voices = object();
};

TEST(BankList, ItemsAreReadByKindAndBrokenOnesSkipped)
{
    test::EditorMemory editor([](const test::TemporaryFolder& folder) {
        folder.write("KVEDITOR/Marlo/parts.ini", "[VoiceSelectType0]\nCategoryNum=5\n"
                                                 "1=1,Gap,,3,63,0\n"
                                                 "2=0,Listed,LST,0,63,0\n"
                                                 "4=1,Second,SEC,1,63,0,more\n"
                                                 "5=2,Styled,STY,99,63,1\n");
    });
    const CVoiceBanks& banks = editor.memory().banks();
    QStringList shown;
    short bank = 0;
    short msb = 0;
    short lsb = 0;
    for (short n = -1; n < 4; ++n)
        shown += editor.object().nthDisplayBank(n, bank, msb, lsb);
    EXPECT_EQ(shown, QStringList({{}, "Listed", "Normal User 2", "STY", {}}));
    EXPECT_EQ(msb, 0);

    int position = -1;
    EXPECT_EQ(banks.shortBankName(63, 0), "LST");
    EXPECT_EQ(banks.shortBankName(63, 1, &position), "STY");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(banks.categoryKind(63, 0), 128);
    EXPECT_EQ(banks.categoryKind(63, 1), 0);
    EXPECT_FALSE(banks.voiceText(1, 1, 0));

    QString category = "stale";
    const QString styled = editor.memory().multiMap().styleText(0, 0);
    ASSERT_FALSE(styled.isEmpty());
    EXPECT_EQ(banks.voiceText(63, 0, 0), "  1 " + styled);
    EXPECT_EQ(editor.object().voiceNameAndCategory(63, 0, 0, category), styled);
    EXPECT_TRUE(category.isNull());
}

TEST_F(VoiceData, AbsentBanksAndVoicesFailQuietly)
{
    const auto before = bankImage(kUser1);
    QByteArray payload;
    ASSERT_TRUE(voices.getVoiceData(kUser1, 0, 0, payload));
    for (const auto& [bank, voice] : {std::pair<short, short>{-1, 0}, {99, 0}, {kUser1, -1}, {kUser1, 128}}) {
        SCOPED_TRACE(testing::Message() << bank << ", " << voice);
        voices.setVoiceName(bank, voice, "Lost");
        EXPECT_TRUE(voices.voiceName(bank, voice).isNull());
        EXPECT_FALSE(voices.initVoice(bank, voice));
        EXPECT_FALSE(voices.loadToEditBuffer(bank, voice, false));
        EXPECT_FALSE(voices.storeEditBuffer(bank, voice));
        EXPECT_FALSE(voices.moveVoices(bank, voice, 5, 1));
        EXPECT_FALSE(voices.copyToClipboard(bank, voice, voice, nullptr));
        EXPECT_FALSE(voices.setVoiceData(bank, voice, payload));
    }
    EXPECT_EQ(voices.bankType(-1), -1);
    EXPECT_EQ(bankImage(kUser1), before);
}

TEST_F(VoiceData, ANameHoldsOnlyWhatMidiCanCarry)
{
    voices.setVoiceName(kUser1, 0, QStringLiteral("Fl\u00F6te \u266F"));
    EXPECT_EQ(names(kUser1, 0, 1), QStringList{"Fl?te ?"});
}

TEST_F(VoiceData, VoicesMoveBeforeTheirTarget)
{
    nameVoices(0, {"A", "B", "C", "D", "E"});
    EXPECT_TRUE(voices.moveVoices(kUser1, 0, 4, 2));
    EXPECT_EQ(names(kUser1, 0, 5).join(""), "CDABE");
    EXPECT_TRUE(voices.moveVoices(kUser1, 1, 2, 3));
    EXPECT_FALSE(voices.moveVoices(kUser1, 0, 128, 2));
    EXPECT_FALSE(voices.moveVoices(kUser1, 0, -1, 2));
    EXPECT_EQ(names(kUser1, 0, 5).join(""), "CDABE");
}

TEST_F(VoiceData, CopiedVoicesArePastedUpToTheEndOfAUserBankOfTheirType)
{
    EXPECT_FALSE(voices.canPasteFromClipboard(kUser2, 0));
    EXPECT_FALSE(voices.pasteFromClipboard(kUser2, 0));

    nameVoices(3, {"Three", "Four", "Five"});
    ASSERT_TRUE(voices.copyToClipboard(kUser1, 3, 5, nullptr));
    const QByteArray payload =
        QGuiApplication::clipboard()->mimeData()->data(VoiceClipboardPayload::kMimeType);
    EXPECT_EQ(payload.first(4).toHex(), "75000305");
    EXPECT_EQ(payload.size(), 4 + 3 * std::ssize(bankImage(kUser1).front()));

    for (const short bank : {kDrumUser, kPreset1}) {
        EXPECT_FALSE(voices.canPasteFromClipboard(bank, 0));
        EXPECT_FALSE(voices.pasteFromClipboard(bank, 0));
    }
    auto expected = bankImage(kUser2);
    std::copy_n(bankImage(kUser1).begin() + 3, 2, expected.begin() + 126);
    EXPECT_TRUE(voices.canPasteFromClipboard(kUser2, 126));
    EXPECT_TRUE(voices.pasteFromClipboard(kUser2, 126));
    EXPECT_EQ(bankImage(kUser2), expected);
}

TEST_F(VoiceData, ADamagedPayloadChangesNothing)
{
    nameVoices(3, {"Three", "Four"});
    QByteArray good;
    ASSERT_TRUE(voices.getVoiceData(kUser1, 3, 4, good));
    const auto with = [&](qsizetype position, const char* bytes) {
        return QByteArray(good).replace(position, qstrlen(bytes), bytes);
    };
    const auto before = bankImage(kUser2);
    for (const QByteArray& damaged : {QByteArray(), good.first(3), good.chopped(1), QByteArray(good + 'x'),
                                      with(0, "v"), with(2, "\x04\x03"), with(good.size() - 1, "\xF7")})
        EXPECT_FALSE(voices.setVoiceData(kUser2, 0, damaged));
    EXPECT_EQ(bankImage(kUser2), before);

    EXPECT_TRUE(voices.setVoiceData(kUser2, 0, with(2, "\x7F\x80"))) << "voice numbers are unsigned";
}

TEST_F(VoiceData, CompareShowsTheStoredVoiceAndBringsTheEditsBack)
{
    const QSignalSpy modes(&object(), &KestraIMemAPIQObject::enterCompareMode);
    nameVoices(7, {"Stored"});
    voices.setDocDirty(true);
    ASSERT_TRUE(voices.loadToEditBuffer(kUser1, 7, false));
    EXPECT_FALSE(voices.isDocDirty());
    editedInitial().front() = 'E';

    bool visible = false;
    bool enabled = true;
    // The second call comes from inside the dialog that the first one opens.
    services.onOpen = [this, first = true](const auto&) mutable {
        if (std::exchange(first, false))
            voices.setCompareMode(true);
    };
    voices.setCompareMode(true);
    EXPECT_EQ(editedInitial().front(), 'S');
    EXPECT_EQ(api().MAPI_getIndParamEditState(multi::kPartBlock, multi::kProgram, 0, visible, enabled), S_OK);
    EXPECT_TRUE(visible && !enabled);

    voices.setCompareMode(false);
    EXPECT_EQ(editedInitial().front(), 'E');
    using Extension = test::ClientServicesDouble::Extension;
    EXPECT_THAT(services.opened,
                ElementsAre(Extension{GUID_DialogsAddOn, 36}, Extension{GUID_DialogsAddOn, 34}));
    EXPECT_THAT(
        modes, ElementsAre(QVariantList{false}, QVariantList{true}, QVariantList{true}, QVariantList{false}));

    ASSERT_TRUE(voices.storeEditBuffer(kUser2, 9));
    EXPECT_EQ(names(kUser2, 9, 1), QStringList{"Etored"});
    EXPECT_TRUE(voices.isVoiceLibraryDirty());
}

TEST_F(VoiceData, AVoiceOfAnotherTypeClosesTheVoiceEditorsWindows)
{
    QWidget window;
    services.windows[35] = &window;
    voices.loadToEditBuffer(kUser1, 0, false);
    voices.loadToEditBuffer(kUser2, 0, false);
    EXPECT_THAT(services.closed, IsEmpty());
    voices.loadToEditBuffer(kDrumUser, 0, false);
    EXPECT_THAT(services.closed, ElementsAre(&window));

    services.onOpen = [this](const auto&) { close(); };
    EXPECT_FALSE(voices.loadToEditBuffer(kUser1, 0, true)) << "the editor closed while the window opened";
}

TEST_F(VoiceData, TheEditedNameIsKeptForEachTypeOnceObserved)
{
    voices.setEditVoiceName("Early", IKestraVoiceData::kDrumVoice);
    EXPECT_TRUE(voices.getEditVoiceName().isNull());

    voices.ObserveEditVoiceName();
    voices.loadToEditBuffer(kDrumUser, 0, false);
    const QSignalSpy announced(&object(), &KestraIMemAPIQObject::editVoiceNameChanged);
    voices.setEditVoiceName("Lead", IKestraVoiceData::kNormalVoice);
    voices.setEditVoiceName("Brush Kit No. 2", IKestraVoiceData::kDrumVoice);
    EXPECT_EQ(voices.getEditVoiceName(), "Brush Kit ");
    EXPECT_EQ(announced.last(), QVariantList({"Brush Kit ", IKestraVoiceData::kDrumVoice}));
    EXPECT_THAT(port.take(), IsEmpty());
}

TEST_F(VoiceData, TryingOutVoicesLeavesTheMultiAsItWas)
{
    const Address send = multi::ofPart(2, 0x12);
    const Address program = multi::ofPart(2, multi::kProgram);
    set(send, 3);
    const Bytes before = multiImage();
    object().getVoiceParameterData();
    set(program, 9);
    ASSERT_NE(get(send), 3);

    // The voice list selects the earlier voice again, and the instrument takes that voice's values.
    set(program, 0);
    object().resetVoiceParameterData();
    EXPECT_EQ(multiImage(), before);
    EXPECT_EQ(synthesizer().multiByte(0x370212), 3);

    set(multi::ofPart(multi::kPartCount - 1, multi::kBankMsb), 5);
    object().resetVoiceParameterData();
    set(program, 9);
    EXPECT_NE(get(send), 3) << "an unlisted bank in the last part left the copy rules armed";
}

TEST_F(VoiceData, OnlyTheFirstDialogOfAnotherBoardIsClosed)
{
    QWidget second;
    QWidget fifth;
    QWidget sixth;
    voices.NP_setCurrentNativeParamsEditor("----------", &second);
    EXPECT_FALSE(voices.NP_anyPluginNativeParamsDialogsOpen());
    voices.NP_setCurrentNativeParamsEditor("XB-KB", &second);
    voices.NP_setCurrentNativeParamsEditor("XB-KE", &fifth);
    voices.NP_setCurrentNativeParamsEditor("XB-KF", &sixth);

    EXPECT_EQ(voices.NP_closeAllButOneNativeParamsDialog("XB-KB", false, &services), &second);
    EXPECT_EQ(voices.NP_closeAllButOneNativeParamsDialog("XB-KB", true, &services), nullptr);
    EXPECT_THAT(services.closed, ElementsAre(&fifth, &second));
    voices.NP_editorClosing("XB-KF");
    EXPECT_FALSE(voices.NP_anyPluginNativeParamsDialogsOpen());
}

} // namespace
