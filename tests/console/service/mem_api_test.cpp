/*
 * Drives the editor's memory service through its COM-style interface and checks what comes out at
 * its edges: MIDI messages on a recording port, values told to observers, texts, preferences and
 * dirty flags. Tests of start-up build their own editor, often from a damaged definition file,
 * while the others share a fixture that is an editor itself. Writes made on the test's thread are
 * checked at once. Work begun on another thread may only be posted, so those tests join the thread
 * and then wait or deliver events before they look. The order of these steps is often the very
 * thing tested.
 */
#include "console/description/multi_addresses.h"
#include "console/description/pseudo_addresses.h"
#include "console/service/mem_api_factory.h"
#include "include/editor_settings.h"
#include "memapi/simple_notifier.h"
#include "platform/halyard/notifications.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/editor_memory.h"
#include "tests/support/printers.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kVolume = 0x0E;
constexpr int kPan = 0x0F;
constexpr int kReverbSend = 0x12;
constexpr int kUser1Lsb = 16;
constexpr QUuid kConsoleInput = test::kConsolePorts.ids[TMIDIProxyInOut::kInput];

class MemAPI : public testing::Test, public test::EditorMemory {
protected:
    /// Stands for a control, and records every value that it is told after its first.
    struct Control {
        // The connection is made last, so a value that applying the layer brings is not logged.
        // The lambda captures this, so the object has to stay where it was built; its QObject
        // member already rules out copies.
        Control(IMemAPI& api, const char* address, int layer)
        {
            notifier.setNamedAddress(address);
            api.MAPI_applyLayer(&notifier, layer);
            QObject::connect(&notifier, &CSimpleNotifier::valueChanged,
                             [this](int value) { told.push_back(value); });
        }

        CSimpleNotifier notifier;
        std::vector<int> told;
    };

    // The result starts as a marker word, so a kind that leaves the string alone can be told from
    // one that writes an empty text. The address is passed in pieces, with its middle part first
    // and its high and low parts last.
    QString text(int kind, const Address& address, int value) const
    {
        QString result = "untouched";
        api().MAPI_valueText(address.mid(), kind, &result, nullptr, value, 0, address.high(), address.low());
        return result;
    }

    // Both flags have to be cleared, because the document and the project keep theirs separately
    // and the tests compare them as a pair.
    void markSaved() const
    {
        object().setDocDirty(false);
        object().DSL_setDocumentDirty(false);
    }

    /// The document's flag and the project's.
    std::pair<bool, bool> dirtyFlags() const { return {object().isDocDirty(), object().DSL_documentDirty()}; }
};

// The document's flag comes first, as in dirtyFlags().
constexpr std::pair kBothDirty{true, true};
constexpr std::pair kBothClean{false, false};

TEST(MemAPIFactory, OneFactoryMakesIndependentMemories)
{
    // The returned pointer already carries a reference for its caller, so it is adopted instead of
    // being counted again.
    const auto factory = ComPtr<IUnknown>::adopt(MemAPI_Factory());
    EXPECT_EQ(ComPtr<IUnknown>::adopt(MemAPI_Factory()).get(), factory.get());
    // The factory refuses even IUnknown, since asking it for an interface is how a new memory is
    // made.
    EXPECT_FALSE(queryInterface<IUnknown>(factory.get()));

    // Each query yields a memory of its own: the 5 written to the first leaves the second at its
    // default of 100.
    const auto first = queryInterface<IMemAPI>(factory.get());
    const auto second = queryInterface<IMemAPI>(factory.get());
    ASSERT_EQ(first->MAPI_setValue(multi::kPartBlock, kVolume, 0, 5, -1, IMemAPI::kWriteMode), S_OK);
    EXPECT_EQ(first->MAPI_getValue(multi::kPartBlock, kVolume, 0), 5);
    EXPECT_EQ(second->MAPI_getValue(multi::kPartBlock, kVolume, 0), 100);

    // No port has been associated with this memory yet.
    EXPECT_EQ(first->MAPI_setPortsFromPreferences(), E_UNEXPECTED);
    // qt_metacast finds a class by its name in a string and returns an untyped pointer. It must
    // therefore give the address of that very base, which with several bases can differ from the
    // address of the object itself.
    EXPECT_EQ(first->MAPI_qself()->qt_metacast("NS_Utilities::TDocuSaveLoad"),
              dynamic_cast<NS_Utilities::TDocuSaveLoad*>(first->MAPI_qself()));
    EXPECT_NE(first->MAPI_qself()->qt_metacast("IKestraVoiceData"), nullptr);
}

TEST(MemAPIFactory, AMissingDefinitionIsReportedAndTheRestFailsQuietly)
{
    const std::pair<const char*, QString> cases[] = {
        {test::kMultiDefinition, "Failed creating memory map!"},
        {test::kVoiceDefinition, "Failed creating voice memory map!"},
    };
    for (const auto& [file, complaint] : cases) {
        // Has to exist before the editor, whose constructor already raises the message.
        test::DialogAnswers user;
        // The callback changes the folder before the definitions are read from it. A structured
        // binding is captured through an initialiser, as not all compilers capture one directly.
        test::EditorMemory editor([file = file](const auto& folder) {
            EXPECT_TRUE(std::filesystem::remove(folder.path() / file));
        });
        EXPECT_THAT(user.messages(),
                    ElementsAre(complaint + "\n" + editor.folder.file(file) + " cannot be read"
                                + "\n - Check your KVEditor folder is installed correctly"));

        // None of these calls may crash or raise a further dialog for want of a map; the reads
        // answer with a null name and false.
        editor.set(multi::ofPart(0, multi::kProgram), 3);
        editor.set(pseudo::solo(0), 1);
        editor.object().resetVoiceParameterData();
        EXPECT_TRUE(editor.object().voiceName(0, 0).isNull());
        EXPECT_FALSE(editor.object().loadToEditBuffer(0, 0, false));
    }
}

TEST(MapDefinitions, AFaultySectionIsNamedAtTheStart)
{
    using test::kMultiDefinition, test::kVoiceDefinition;
    // Each row replaces the first occurrence of one text in one file and names the fault expected.
    // The numbers depend on each other. In the multi file, 80 + 1273 gives the file size of 1353,
    // and 79 + 1274 still ends there, so only its start is wrong. In the voice file, 128 voices of
    // 1256 bytes put row 1 at 160768. Row 5 ends at 515808 + 64 * 344 = 537824, which with the
    // offset 7744 is exactly 545568. The two oversized values are 2^32 + 37 and 2^32 + 7744, so
    // their low 32 bits alone would look right.
    const struct {
        const char* file;
        std::string from, to;
        QString fault;
    } cases[] = {
        {kMultiDefinition, "[midi_format_list]", "[midi_format_gone]",
         ": the section [midi_format_list] is missing"},
        {kMultiDefinition, "fileSize=1353", "fileSize=13x53", ": the section [libraryfile_Com] is damaged"},
        {kMultiDefinition, "fileSize=1353", "fileSize=1354", ": the section [libraryfile_Com] is damaged"},
        {kMultiDefinition, "[libraryfile_Com]", "[libraryfile_Gone]",
         ": the section [libraryfile_Com] is missing"},
        {kMultiDefinition, "[library_Voice_Data]", "[library_Voice_Gone]",
         ": the section [library_Voice_Data] is missing"},
        {kVoiceDefinition, "fileSize=545568", "fileSize=5455o8",
         ": the section [libraryfile_Com] is damaged"},
        {kVoiceDefinition, "[libraryfile_Com]", "[libraryfile_Gone]",
         ": the section [libraryfile_Com] is missing"},
        {kVoiceDefinition, "0=0,128,0,1256,0", "0=0,128,0,1256,9",
         ": the library image that it describes does not hold every voice"},
        // A letter is named with its own section, also where the value is checked after the sections that
        // follow it are opened, and where it would once have read as 0.
        {kMultiDefinition, "Name=Chorus\r\nMemSize=37", "Name=Chorus\r\nMemSize=3o7",
         ": the section [Block Chorus] is damaged"},
        {kMultiDefinition, "[Targets of kRevType]\r\nsize=16\r\n0=0,360002,",
         "[Targets of kRevType]\r\nsize=16\r\n0=0,3o0002,", ": the section [Targets of kRevType] is damaged"},
        {kMultiDefinition, "[libraryfile_VoiceHeader]\r\nmem_offset=32",
         "[libraryfile_VoiceHeader]\r\nmem_offset=3o2", ": the section [libraryfile_VoiceHeader] is damaged"},
        // A number too large for 32 bits, which once kept only its low ones.
        {kMultiDefinition, "Name=Chorus\r\nMemSize=37", "Name=Chorus\r\nMemSize=4294967333",
         ": the section [Block Chorus] is damaged"},
        {kVoiceDefinition, "mem_offset=7744", "mem_offset=4294975040",
         ": the section [library_Voice_Data] is damaged"},
        {kMultiDefinition, "[libraryfile_Directory]\r\nmem_offset=64",
         "[libraryfile_Directory]\r\nmem_offset=o64", ": the section [libraryfile_Directory] is damaged"},
        // Regions of the library image that would be written over one another, or past its end, are laid at
        // the later one.
        {kMultiDefinition, "[libraryfile_VoiceHeader]\r\nmem_offset=32",
         "[libraryfile_VoiceHeader]\r\nmem_offset=12", ": the section [libraryfile_VoiceHeader] is damaged"},
        {kMultiDefinition, "[libraryfile_VoiceHeader]\r\nmem_offset=32",
         "[libraryfile_VoiceHeader]\r\nmem_offset=1344",
         ": the section [libraryfile_VoiceHeader] is damaged"},
        {kMultiDefinition, "[libraryfile_Directory]\r\nmem_offset=64",
         "[libraryfile_Directory]\r\nmem_offset=41", ": the section [libraryfile_Directory] is damaged"},
        {kMultiDefinition, "mem_offset=80\r\nmem_size=1273", "mem_offset=79\r\nmem_size=1274",
         ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "5=5,64,6656", "5=5,64,6657", ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "fileSize=545568", "fileSize=545567",
         ": the section [library_Voice_Data] is damaged"},
        {kMultiDefinition, "mem_size=1273", "mem_size=99999",
         ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "mem_offset=7744", "mem_offset=99999",
         ": the section [library_Voice_Data] is damaged"},
        // Rows of one region meet, run past its end, or put voices closer than their blocks take.
        {kVoiceDefinition, "1=1,128,2048", "1=1,128,0", ": the section [libraryfile_Directory] is damaged"},
        {kVoiceDefinition, "5=5,64,515808,344,2", "5=5,64,493792,344,2",
         ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "1=1,128,160768,1256,0", "1=1,128,0,1256,0",
         ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "5=5,64,515808,344,2", "5=5,64,515808,400,2",
         ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "5=5,64,515808,344,2", "5=5,64,515808,343,2",
         ": the section [library_Voice_Data] is damaged"},
        {kVoiceDefinition, "5=5,64,515808,344,2", "5=5,64,515808,0,2",
         ": the section [library_Voice_Data] is damaged"},
    };
    for (const auto& [file, from, to, fault] : cases) {
        test::DialogAnswers user;
        const test::EditorMemory editor([&, file = file, from = from, to = to](const auto& folder) {
            std::string text = folder.read(file);
            // An ASSERT leaves only the lambda, not the test. The file then stays whole, and the
            // expected complaint below fails as well.
            ASSERT_NE(text.find(from), std::string::npos) << from;
            folder.write(file, text.replace(text.find(from), from.size(), to));
        });
        // The comparison is by characters, not by pointer.
        const QString complaint = std::string_view(file) == kMultiDefinition
                                      ? "Failed creating memory map!"
                                      : "Failed creating voice memory map!";
        EXPECT_THAT(user.messages(), ElementsAre(complaint + "\n" + editor.folder.file(file) + fault
                                                 + "\n - Check your KVEditor folder is installed correctly"))
            << to;
        // A fault in either file leaves the whole memory unloaded, not just the map that the file
        // describes.
        EXPECT_FALSE(editor.memory().isLoaded());
    }
}

TEST_F(MemAPI, AChangeIsSentToldAndMarkedOnce)
{
    // The device number is added to the third byte of a message, so 2 turns 10 into 12.
    setDeviceNumber(2);
    set(multi::ofPart(3, kVolume), 64);
    // The set-up has itself changed a value and sent a message, so flags and port are emptied
    // before anything is counted.
    markSaved();
    port.take();
    Control fader(api(), "FEkMixPart/kPartVolume", 3);
    const Control twin(api(), "FEkMixPart/kPartVolume", 3);
    const Control neighbour(api(), "FEkMixPart/kPartVolume", 4);
    const QSignalSpy dirtySignals(&object(), &KestraIMemAPIQObject::onDirty);

    fader.notifier.setValue(100);
    // The address bytes 37 03 0E are block, part and parameter, and 64 is 100 in hexadecimal.
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 12 4B 37 03 0E 64 F7"));
    EXPECT_EQ(synthesizer().multiByte(0x37030E), 100);
    // A second observer of the same part is told once, and one of part 4 hears nothing.
    EXPECT_THAT(twin.told, ElementsAre(100));
    EXPECT_THAT(neighbour.told, IsEmpty());
    EXPECT_EQ(dirtyFlags(), kBothDirty);
    set(multi::ofPart(3, kPan), 1);
    // Two values have changed since the save, but the signal tells of the step from clean to dirty
    // and so comes once.
    EXPECT_EQ(dirtySignals.count(), 1);

    markSaved();
    port.take();
    // The value is already 100. The write succeeds, yet nothing is sent and the document stays
    // clean.
    EXPECT_EQ(set(multi::ofPart(3, kVolume), 100), S_OK);
    EXPECT_THAT(port.take(), IsEmpty());
    EXPECT_EQ(dirtyFlags(), kBothClean);

    set(multi::ofPart(3, multi::kProgram), 0);
    set(multi::ofPart(3, multi::kProgram), 0);
    // A program number is the exception to that rule: it is sent again even when it repeats.
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 12 4B 37 03 02 00 F7", "F0 7D 12 4B 37 03 02 00 F7"));
}

TEST_F(MemAPI, ARefusedWriteFailsButStillMarksTheDocument)
{
    const Bytes before = multiImage();
    // Parts count from 0, so kPartCount is the first one that does not exist.
    EXPECT_EQ(set(multi::ofPart(multi::kPartCount, kVolume), 1), E_FAIL);
    EXPECT_EQ(multiImage(), before);
    EXPECT_THAT(port.take(), IsEmpty());
    // The flags are set although no byte of the image has changed, so a dirty document does not
    // prove that a write succeeded.
    EXPECT_EQ(dirtyFlags(), kBothDirty);
}

TEST_F(MemAPI, ADeviceNumberThatFitsNoMessageCountsAsZero)
{
    // Masking would not do here: the low four bits of -1 are 15 and those of 258 are 2, but the
    // message must carry 10 for all three. The volume grows with each round because a repeated
    // value would not be sent.
    for (int volume = 1; const int number : {16, -1, 258}) {
        prefs.PQ_setValue(Preference::DeviceNumber, number);
        api().MAPI_setPortsFromPreferences();
        set(multi::ofPart(0, kVolume), volume++);
        EXPECT_THAT(port.takeHex(), ElementsAre(testing::StartsWith("F0 7D 10 4B")));
    }
}

TEST_F(MemAPI, ASwitchByteAndItsBitsFollowEachOther)
{
    // Bit 9 of the part lies in the second switch byte, as 9 = 8 + 1, and is bit 1 there, so
    // setting it alone makes the byte 2.
    const Address switches = multi::ofPart(3, multi::kFirstSwitchByte + 1);
    const Control bit(api(), "FEkEditorSwitches/kPartPanSw", 3);
    set(switches, 0);
    // Writing the whole byte also tells the observer of a single bit in it.
    EXPECT_THAT(bit.told, ElementsAre(0));

    set(pseudo::partBit(3, 9), 1);
    EXPECT_EQ(get(switches), 2);
}

TEST_F(MemAPI, WhatFollowsFromAChangeReachesItsObserversThroughTheTask)
{
    // The send gets a value of its own first, so that the change of program has something to
    // replace.
    const Address send = multi::ofPart(5, kReverbSend);
    set(send, 3);
    const Control knob(api(), "FEkMixPart/kPartRevSend", 5);

    // Joining shows only that the write is done. Its consequence reaches the knob later, hence the
    // wait.
    std::thread([&] { set(multi::ofPart(5, multi::kProgram), 7); }).join();
    ASSERT_TRUE(test::waitUntil([&] { return !knob.told.empty(); }));
    // One notification arrives, and it carries the value that the memory now holds.
    EXPECT_THAT(knob.told, ElementsAre(get(send)));
}

TEST_F(MemAPI, AMutedPartIsSilencedAndKeepsItsVolume)
{
    set(pseudo::mute(5), 1);
    // Mute sends volume 0 for part 5 and leaves the stored volume at 100, so the instrument and
    // the memory differ on purpose while it lasts.
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 10 4B 37 05 0E 00 F7"));
    EXPECT_EQ(get(pseudo::mute(5)), 1);
    EXPECT_EQ(get(pseudo::solo(5)), 0);
    EXPECT_EQ(get(multi::ofPart(5, kVolume)), 100);
}

TEST_F(MemAPI, TextsOfEveryKind)
{
    const Address pan = multi::ofPart(2, kPan);
    // No map has a parameter at this address, which shows how each kind of text falls back.
    const Address nothing{0x55, 0, 0};
    // The name goes into user bank 0, and the next line points part 2 at that bank, so the voice
    // texts below are looked up through the part.
    object().setVoiceName(0, 4, "Glass Harp");
    set(multi::ofPart(2, multi::kBankLsb), kUser1Lsb);

    EXPECT_EQ(text(TextKind::Value, pan, 64), "C");
    // Without a parameter to format it, a value is written as a plain number, while a label is not
    // written at all.
    EXPECT_EQ(text(TextKind::Value, nothing, -12), "-12");
    EXPECT_EQ(text(TextKind::ParameterLabel, pan, 0), "Pan");
    EXPECT_EQ(text(TextKind::ParameterLabel, nothing, 0), "untouched");
    EXPECT_EQ(text(TextKind::ShortBankName, pan, 0), "USER1");
    EXPECT_EQ(text(TextKind::VoiceName, pan, 4), "Glass Harp");
    // Voices count from 0 in the memory and from 1 in the text, so 4 shows as 5. The regular
    // expression has to match the whole string, including the space at its end.
    EXPECT_THAT(text(TextKind::NumberedVoice, pan, 4).toStdString(),
                testing::MatchesRegex(".*5 .+ Glass Harp "));
    // This kind takes the bank from the address itself, and must agree with the kind that takes it
    // from the part.
    EXPECT_EQ(text(TextKind::NumberedVoiceOfBank, {kUser1Lsb, 0, 72}, 4),
              text(TextKind::NumberedVoice, pan, 4));
    EXPECT_EQ(text(TextKind::UserBankName, {}, 1), "Normal User 2");
    EXPECT_EQ(text(TextKind::BulkRequestName, {}, 2), "Drum User");

    for (const int kind :
         {TextKind::NumberedVoice, TextKind::VoiceName, TextKind::UserBankName, TextKind::BulkRequestName}) {
        // -1 and 128 lie just outside the voice numbers 0 to 127. The text must come back empty,
        // not untouched.
        EXPECT_EQ(text(kind, pan, -1), "") << kind;
        EXPECT_EQ(text(kind, pan, 128), "") << kind;
    }
}

TEST_F(MemAPI, AddressTextsAreParsed)
{
    // An element ends with the position at which it starts and the number of places it covers. A
    // text with two leading digits covers 16, and one with four gives its own count in the first
    // two. In the long example the elements start at 0, 16 and 16 + 3 = 19. FE and FD become -2
    // and -3, and FC splits block 0x3601 into 0x36 and 1. A name that is not found gives -1.
    const std::pair<const char*, AddressElementList> cases[] = {
        {"F", {}},
        {"00kCommon/kCommMasterVol", {{0, 0, 0, 0, 16}}},
        {"fekMixPart/kPartPan", {{0x37, -2, 0x0F, 0, 16}}},
        {"05kMixPart", {{0x37, 5, 0, 0, 16}}},
        {"FCkCommonReverb/kRevType;", {{0x36, 1, 0, 0, 16}}},
        {"00kMixPart/@kPartPrgNo", {{0x37, 0, -3, 0, 16}}},
        {"00kMixPart/#kPartPrgNo", {{0x37, 0, -1003, 0, 16}}},
        {"00kCommon/kCommMultiName", {{-1, 0, -1, 0, 16}}},
        {"FEkDrumKey/kDrmKeyWaveNumber", {{-1, -2, -1, 0, 16}}},
        {"FEkMixPart/kPartPan;03FDkMixPart/@kPartPrgNo;0100kCommonReverb",
         {{0x37, -2, 0x0F, 0, 16}, {0x37, -3, 2, 16, 3}, {0x3601, 0, 0, 19, 1}}},
        {"FEkMixPart;1", {{0x37, -2, 0, 0, 16}, {-1, 0, -1, 16, 16}}},
    };
    // One list serves all the cases, so a call has to replace what the list holds and not add to
    // it.
    AddressElementList list;
    for (const auto& [address, elements] : cases) {
        // Malformed and unknown texts succeed too; a caller learns of them only from the list.
        EXPECT_EQ(api().MAPI_resolveNamedAddress(&list, address), S_OK);
        EXPECT_EQ(list, elements) << address;
    }
    api().MAPI_resolveNamedAddress(&list, "FEkMixPart" + QString(";01FEkMixPart").repeated(40));
    // One element and 40 repeats: the length of the list has no limit at 16 or 32.
    EXPECT_EQ(list.size(), 41U);

    AddressTextRecord records[] = {{"kCommonReverb/kRevType"}, {"kMixPart/kPartPan"}, {}};
    // The results are written into the records. The first is resolved although the call fails at
    // the second, which is left at -1, and the same array is accepted on the next call.
    EXPECT_EQ(api().MAPI_resolveAddressText(records), E_FAIL);
    EXPECT_EQ(records[0].a, 0x3601);
    EXPECT_EQ(records[1].a, -1);
    EXPECT_EQ(api().MAPI_resolveAddressText(records), S_OK);
}

TEST_F(MemAPI, TheProjectsPreferencesWinOverTheUsersSettings)
{
    {
        // The braces end this object before the service reads the settings that it wrote.
        EditorSettings user;
        user.setValue(settings::kInputPortId, kConsoleInput.toString());
        user.setValue(settings::kConsoleInputPortId, kConsoleInput.toString());
        user.setValue(settings::kDeviceNumber, 9);
        user.setValue(settings::kTransmitInterval, 40);
    }
    // The project says 5 and the user's settings say 9.
    prefs.PQ_setValue(Preference::DeviceNumber, 5);
    // The ports are emptied, so what is found below can only have come from the preferences.
    port.setPorts({}, 0);

    ASSERT_EQ(api().MAPI_setPortsFromPreferences(), S_OK);
    // The user's settings name another input, but the project has one of its own and that is
    // taken.
    EXPECT_EQ(port.portId(TMIDIProxyInOut::kInput), test::kMarloPorts.ids[0]);
    EXPECT_EQ(port.portId(TMIDIProxyInOut::kOutput), test::kMarloPorts.ids[1]);
    // The project names no console input, so the user's setting fills the gap.
    EXPECT_EQ(consolePort.portId(TMIDIProxyInOut::kInput), kConsoleInput);
    // The outcome is also written back to the project's preferences, with the names of the ports
    // that were found. A port that neither source sets gets no name.
    EXPECT_EQ(prefs.PQ_value(Preference::OutputPortName), "Marlo Out");
    EXPECT_EQ(prefs.PQ_value(Preference::ConsoleInputPortName), "Console In");
    EXPECT_FALSE(prefs.PQ_value(Preference::ConsoleOutputPortName).isValid());
    EXPECT_EQ(prefs.PQ_value(Preference::TransmitInterval), 40);
    EXPECT_EQ(memory().voiceMap().deviceNumber(), 5);
}

TEST_F(MemAPI, TheHostsConsoleIsBoundAndOutlastsANewMulti)
{
    // The reference is held across createMaps() below, which therefore has to refill this map in
    // place and not put another in its stead.
    const CPrmCtrl& map = memory().multiMap();
    const std::uint8_t key[] = {0x90, 0x10};
    prefs.host().attachConsole(test::kConsolePorts.handles[0], test::kConsolePorts.handles[1]);
    EXPECT_EQ(api().MAPI_HxNotify({kHxPortConfigurationChanged}), S_FALSE);
    // Gives posted work its chance to run, without which the check that the console is still
    // unbound would prove nothing.
    test::deliverEvents();
    EXPECT_FALSE(map.consoleFlag());

    std::thread([&] { api().MAPI_HxNotify({kHxConsolePortChanged}); }).join();
    ASSERT_TRUE(test::waitUntil([&] { return map.consoleFlag(); }));
    EXPECT_EQ(consolePort.portId(TMIDIProxyInOut::kOutput), test::kConsolePorts.ids[1]);
    EXPECT_TRUE(consolePort.acceptsShortMessages());

    prefs.host().setConsoleMode(kHxConsoleModeOn);
    // The same bytes count as the console's only when they arrive on the console's port.
    api().MAPI_readMIDIFromPort(IMemAPI::kInstrumentPort, key, false, true);
    EXPECT_FALSE(map.remoteFlag());
    api().MAPI_readMIDIFromPort(IMemAPI::kConsolePort, key, false, true);
    EXPECT_TRUE(map.remoteFlag());

    set(multi::ofPart(0, kVolume), 1);
    object().setVoiceName(0, 0, "Kept");
    // A new multi puts the volume back to 100, but the voice name and both console flags outlast
    // it.
    memory().createMaps();
    EXPECT_EQ(get(multi::ofPart(0, kVolume)), 100);
    EXPECT_EQ(memory().bankText(72, kUser1Lsb, 0).value_or("").right(5), "Kept ");
    EXPECT_TRUE(map.consoleFlag() && map.remoteFlag());
}

TEST_F(MemAPI, DetachingKeepsTheServicesAndSilencesThePort)
{
    EXPECT_EQ(api().MAPI_associate(nullptr, &prefs, IMemAPI::kInstrumentPort, nullptr), S_OK);
    // There are only two ports, so index 2 is refused, and the port detached above stays detached.
    EXPECT_EQ(api().MAPI_associate(&port, &prefs, 2, nullptr), E_INVALIDARG);
    EXPECT_EQ(api().MAPI_cs(), &services);
    // The memory goes on taking values without a port; they are just not sent.
    EXPECT_EQ(set(multi::ofPart(0, kVolume), 1), S_OK);
    EXPECT_THAT(port.take(), IsEmpty());
}

TEST_F(MemAPI, ConsoleRequestsCrossToTheGuiThread)
{
    const QSignalSpy windows(&object(), &KestraIMemAPIQObject::openGuiWindow);
    const QSignalSpy focus(&object(), &KestraIMemAPIQObject::remoteControlFocus);
    std::thread([&] {
        object().internalOpenGuiWindow(-1, -1, -1);
        object().internalOpenGuiWindow(-1, -1, 0);
        for (int part = 0; part < 5; ++part)
            object().internalRemoteControlFocus(multi::kPartBlock, part, kPan);
    }).join();
    // A spy records on the thread that emits, so a signal sent straight from the worker would
    // already be counted here.
    EXPECT_EQ(windows.count() + focus.count(), 0);

    test::deliverEvents();
    // Requests that wait together shrink to the last one: two calls give one window signal, and
    // five give one focus signal, for part 4.
    EXPECT_THAT(windows, ElementsAre(QVariantList{-1, -1, 0}));
    EXPECT_THAT(focus, ElementsAre(QVariantList{multi::kPartBlock, 4, kPan}));
    EXPECT_EQ(dirtyFlags(), kBothDirty);
}

TEST_F(MemAPI, CallsThatArePostedWhenTheMemoryGoesDoNothing)
{
    const Control control(api(), "FEkMixPart/kPartPan", 0);
    prefs.host().attachConsole(test::kConsolePorts.handles[0], test::kConsolePorts.handles[1]);
    // Calling from another thread leaves these actions queued for this one, which does not run its
    // events before the memory has gone.
    std::thread([&] {
        api().MAPI_HxNotify({kHxConsolePortChanged});
        api().MAPI_uiEvent(UiEvent::Built);
        set(multi::ofPart(0, kPan), 1);
        set(multi::ofPart(1, multi::kProgram), 1);
        object().NotifyAll();
    }).join();

    // Closing has to come before the events are delivered; the other way round, the calls would
    // simply do their work.
    close();
    test::deliverEvents();
    EXPECT_THAT(control.told, IsEmpty());
    EXPECT_TRUE(consolePort.portId(TMIDIProxyInOut::kInput).isNull());
}

TEST_F(MemAPI, OtherLibrariesFindEverySignatureTheyConnectTo)
{
    // Connections made by signature text are matched at run time, so a renamed or altered method
    // still compiles and merely fails to connect. The texts are normalised first, which turns
    // fileOpen(const QString&, const bool) into fileOpen(QString,bool).
    const QMetaObject& meta = *object().metaObject();
    for (const char* signature : {"requestUserVoiceBulk(int)",
                                  "requestPresetVoiceBulk()",
                                  "requestMultiBulk()",
                                  "sendUserVoiceBulk(int)",
                                  "sendMultiBulk()",
                                  "cancelBulkReceive()",
                                  "stopBulkRequest()",
                                  "updateRemote()",
                                  "fileNew()",
                                  "fileOpen(const QString&, const bool)",
                                  "fileSave(const QString&)",
                                  "getVoiceParameterData()",
                                  "resetVoiceParameterData()",
                                  "deleteVoiceParameterData()",
                                  "bulkProgressChanged(int)",
                                  "bulkRcvErrorOccurred(int)",
                                  "currentFileNameChanged(const QString&)",
                                  "onDirty(bool)",
                                  "enterCompareMode(bool)",
                                  "editVoiceNameChanged(const QString&, int)",
                                  "openGuiWindow(int,int,int)",
                                  "remoteControlFocus(int,int,int)"})
        EXPECT_GE(meta.indexOfMethod(QMetaObject::normalizedSignature(signature)), 0) << signature;
}

} // namespace
