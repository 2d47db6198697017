// The first byte chooses one file of a small, sound set of definitions, and the rest damages it. Whatever
// loads, whole or in part, is then put to work.

#include "console/description/conversions.h"
#include "console/description/parsed_definition_file.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"
#include "console/description/voice_banks.h"
#include "console/remote/console_protocol.h"
#include "console/remote/remote_ctrl_mng.h"
#include "console/remote/template_reader.h"
#include "console/service/bulk.h"
#include "console/service/library_file.h"
#include "platform/whole_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/build_folders.h"
#include "tests/support/recording_port.h"
#include "tests/support/temporary_folder.h"

#include <QBuffer>

namespace {

namespace fs = std::filesystem;

// A relative path. It is joined to the stage folder when a sound file is read and to the temporary
// folder when one is written.
const fs::path kProduct = "KVEDITOR/Marlo";
const fs::path kTemplate = kProduct / "Corvan.tpr";

// The tables may be long by right, so only their first entries are tried.
constexpr int kTried = 4;
constexpr int kTriedElements = 24;

// Appends the files in the order given, so the first one's sections stand at the top of the
// result.
Bytes joined(std::initializer_list<fs::path> files)
{
    Bytes all;
    for (const fs::path& file : files)
        std::ranges::copy(platform::readFile(file).value(), std::back_inserter(all));
    return all;
}

/// Each edit is a place in two bytes and what to do there. Most put a telling number into a field, since a
/// change of arbitrary bytes seldom does more than break a key.
Bytes edited(const Bytes& file, ByteView script)
{
    static constexpr std::array kNumbers{
        "-2147483648", "-1",  "0",   "1",     "2",  "3",      "8",      "16",     "100",    "128",
        "255",         "256", "500", "32767", "FF", "000000", "360100", "370F00", "FFFFFF", "2147483647"};
    // The named edits are numbered on from the twenty numbers, so an edit below DropLine is itself
    // an index into kNumbers. With EditCount at 23, byte 3 writes "1", byte 20 drops a line and
    // byte 26 wraps round to 3.
    enum Edit { DropLine = kNumbers.size(), CutOff, InsertBytes, EditCount };
    constexpr std::size_t kPlaces = 0x10000;

    std::string text(file.begin(), file.end());
    while (!script.empty()) {
        // Taken in a statement of its own, because the operands of | have no fixed order and the
        // high byte must come first.
        const std::size_t high = fuzz::takeByte(script);
        // Scales two bytes to the present length of the text: 0x8000 is its middle, and 0xFFFF
        // still falls before its end. An empty text gives place 0. The text is measured afresh for
        // each edit, since earlier edits may have changed its length.
        const std::size_t place = (high << 8 | fuzz::takeByte(script)) * text.size() / kPlaces;
        const int edit = fuzz::takeByte(script) % EditCount;
        const auto replace = [&](const char* before, const char* behind, const char* contents) {
            const std::size_t start = text.find_first_of(before, place) + 1; // The start, when there is none.
            // When nothing behind is found, npos - start exceeds what is left and replace stops at
            // the end of the text. With "a=1,2", place 0 and "-1", start is 2 and the comma at 3
            // ends the field, which gives "a=-1,2".
            text.replace(start, text.find_first_of(behind, start) - start, contents);
        };

        if (edit == DropLine) {
            // Empties the line after the next line break but keeps its own break, so "a\\nbc\\nd"
            // at place 0 becomes "a\\n\\nd".
            replace("\n", "\n", "");
        } else if (edit == CutOff) {
            text.resize(place);
        } else if (edit == InsertBytes) {
            const ByteView bytes = fuzz::takeChunk(script);
            text.insert(place, std::string(bytes.begin(), bytes.end()));
        } else {
            replace("=,", ",\r\n", kNumbers[edit]);
        }
    }
    return {text.begin(), text.end()};
}

// Takes one parameter through reading, encoding, writing and copying. The results are dropped,
// since damaged definitions may rightly give none; what counts is that each call copes.
void useParameter(CPrmCtrl& map, int type, const Address& address)
{
    const auto info = map.paramInfo(type, address);
    if (!info)
        return;
    for (const auto& limit : {map.minValue(type, address), map.maxValue(type, address)}) {
        // A limit that the map cannot give is tried as an empty value, and so is a value that
        // cannot be encoded, so the calls below also meet input of length zero.
        const Bytes value = limit.value_or(Bytes());
        map.valueText(type, address, value);
        map.writeParam(type, address, map.encodeValue(type, address, value).value_or(Bytes()));
    }
    // The number 1 in as many bytes as the parameter claims, a count that may itself come from a
    // damaged field.
    const Bytes small = valueToBytes(1, info->byteCount);
    map.decodeValue(type, address, small);
    map.writeParam(type, address, small);
    map.applyParamCopy(type, address, small);
    map.relativeParamAddress(type, address, 1);
}

void useBlocks(CPrmCtrl& map)
{
    map.refreshBlocks();
    for (int index = 0; index < std::min(kTried, map.blockTable().blockCount()); ++index) {
        const BLK& block = *map.blockTable().block(index);
        for (int element = 0; element < kTriedElements; ++element) {
            // An element without an address is tried at the default one, so the lookups also get
            // an address that need not belong to the block.
            const Address address = map.blockTable().elementAddress(index, element).value_or(Address());
            useParameter(map, block.midi, address);
            // Runs even where useParameter found no parameter and returned early.
            map.storeReceivedBlock(block.midi, address, block.defaultImage);
        }
    }
    map.setSolo(1, true, true);
    map.setMaskBit(3, true);
    map.setPartBit(0, 1, true);
    map.setPartBit(1, 1, true);
    map.clearSoloMute();
    map.resendCopyParams();
}

void useVoices(CPrmCtrl& map)
{
    // With no categories the loop is skipped, and only the backup and restore of the edit buffer
    // below are tried.
    for (int category = 0; category < std::min(kTried, map.categoryCount()); ++category) {
        map.storeEditBuffer(category, 0);
        map.setVoiceName(category, 0, "A long name");
        map.initVoice(category, 1);
        map.moveVoices(category, 0, 2, 1);
        map.loadVoiceToEditBuffer(category, 0, true);
        for (int row = 0; row < kTried; ++row)
            map.libHeaderText(map.categoryInfo(category)->voiceType, category, row, 0);
    }
    map.voiceMemory().backupEditBuffer(nullptr, true);
    map.voiceMemory().restoreEditBuffer(nullptr, true);
}

void useTransfers(CPrmCtrl& map)
{
    CBulk& bulk = map.bulk();
    const std::function<void()> transfers[] = {
        [&] { bulk.requestUserBank(0, kPlainRequest); },
        [&] { bulk.requestPresetVoices(0, 0); },
        [&] { bulk.requestCurrentVoice(kPlainRequest); },
        [&] { bulk.sendMulti(); },
        [&] { bulk.buildMemoryDump(0, 0); },
        [&] { bulk.buildCurrentVoiceDump(0, true, 0); },
        [&] { bulk.buildUserBankDump(0); },
    };
    // Each transfer is started, taken one step and stopped, so the next one does not begin while
    // it is still under way.
    for (const auto& start : transfers) {
        start();
        bulk.sendNext();
        bulk.stopBulk();
    }

    QBuffer document;
    document.open(QIODevice::ReadWrite);
    CLibraryFile library(map, {});
    // Writing leaves the device at its end, so it has to be rewound before the same map reads back
    // its own document.
    if (library.writeToDevice(document) && document.seek(0))
        library.readFromDevice(document);
}

/// Every key twice, since one of them must first switch remote control on.
void useConsole(CRemoteCtrlMng& console)
{
    constexpr int kNotes = 128;
    // One press drives a key, an encoder and a pitch bend together. Press 130 is note 2 in the
    // second round, with the encoder and the pitch bend that lie 2 above the first.
    for (int press = 0; press < 2 * kNotes; ++press) {
        console.receiveMidi(corvan::kNoteOn, press % kNotes, corvan::kPressed, true);
        console.receiveMidi(corvan::kNoteOn, press % kNotes, 0, true);
        console.receiveMidi(corvan::kControlChange, corvan::kFirstEncoder + press % kTried, 1, true);
        console.receiveMidi(corvan::kPitchBend + press % kTried, 0, press % kNotes, true);
    }
}

// Keeps a folder with the whole set of definitions and the sound contents of every file. A run
// damages one file, loads and uses the maps, and puts the file back, so inputs do not build on
// each other's damage.
class Definitions : public fuzz::Target {
public:
    Definitions()
    {
        const fs::path maps = test::sourceFolder() / "tests/console/description/small_maps";
        const fs::path own = test::sourceFolder() / "tests/fuzz/definition_seeds";
        const auto map = [&](const char* name) {
            return joined({own / "sections.tpm", maps / "shared.tpm", maps / name});
        };
        // The order is part of the input format, since the first byte is an index into this list.
        // The template must stay last, because the constructor empties it through back().
        m_files = {
            {kProduct / "QuillonMARLO.tpm", map("multi.tpm")},
            {kProduct / "Marlo(Voice)/SondryMARLO.tpm", map("voice.tpm")},
            {kProduct / "PlugIn/board.tpm", joined({own / "board.tpm"})},
            {kProduct / "PlugIn/board.vce", joined({own / "board.vce"})},
            {kProduct / "parts.ini", joined({test::stageFolder() / kProduct / "parts.ini"})},
            {kTemplate, joined({test::stageFolder() / kTemplate})},
        };
        for (const File& file : m_files)
            write(file, file.sound);
        // Both are tried while every file is sound. Otherwise a mistake in the seeds would go
        // unnoticed, as run() ignores whether the maps load.
        fuzz::expect(useMaps() && useTemplate(), "the sound definitions load");
        restore(m_files.back());
    }

    std::vector<Bytes> seeds() override
    {
        // The longest seed sets the length that inputs may have at first.
        std::vector<Bytes> all = {
            {0, 0x90, 0x00, 0x02, 0xA0, 0x00, 0x03, 0xB0, 0x00, 0x04, 0xC0, 0x00, 0x05}};
        // One seed for each file, with a single edit: place 0x8000 is the middle of the text, and
        // edit 1 writes "-1" into the next field there.
        for (std::size_t file = 0; file < m_files.size(); ++file)
            all.push_back({static_cast<std::uint8_t>(file), 0x80, 0x00, 0x01});
        return all;
    }

    void run(ByteView input) override
    {
        // The remainder makes every first byte valid: with six files, byte 7 chooses file 1. An
        // empty input counts as byte 0.
        const File& file = m_files[fuzz::takeByte(input) % m_files.size()];
        write(file, edited(file.sound, input));
        // The result is ignored, since a damaged file may be refused. Only a crash or a
        // sanitizer's report is a finding here.
        useMaps();
        restore(file);
    }

private:
    struct File {
        fs::path name;
        Bytes sound;
    };

    void write(const File& file, ByteView contents) const
    {
        m_folder.write(file.name, {reinterpret_cast<const char*>(contents.data()), contents.size()});
        // Has to follow every write, or a result parsed from the earlier contents could stand in
        // for the new ones.
        forgetParsedFiles();
    }

    /// The template takes far longer to read than all the rest, so it is empty but for its own runs.
    void restore(const File& file) const { write(file, file.name == kTemplate ? ByteView() : file.sound); }

    bool useTemplate() const
    {
        return TemplateReader("Corvan").MakeList(m_folder.file(kProduct)).has_value();
    }

    /// Whether all of it loaded.
    bool useMaps() const
    {
        // Locals are destroyed in reverse order. The port therefore outlives the maps that point
        // to it, and multi, which is linked to voices and banks, goes before both.
        test::RecordingPort port;
        CPrmCtrl voices;
        CVoiceBanks banks;
        CPrmCtrl multi;
        const QString folder = m_folder.file("");
        // Braces evaluate from left to right, so voices is open before the banks load from it and
        // multi is open before its boards are counted. No entry is skipped after a failure, so a
        // set that loads in part is used all the same.
        const std::array loaded{multi.open(CPrmCtrl::Kind::Multi, folder),
                                voices.open(CPrmCtrl::Kind::Voice, folder), banks.load(voices, folder),
                                multi.boards().boardCount() == 1};
        multi.linkVoiceMap(voices);
        multi.remote().setVoiceBanks(&banks);

        for (CPrmCtrl* map : {&multi, &voices}) {
            map->setMidiOut(&port, CPrmCtrl::kInstrumentOutput);
            map->setMidiOut(&port, CPrmCtrl::kConsoleOutput);
            useBlocks(*map);
            useVoices(*map);
            useTransfers(*map);
        }
        useConsole(multi.remote());
        multi.setPluginBoardCheck(true);
        // The blocks and voices of multi are gone through a second time, now with the plug-in
        // board selected.
        multi.selectPluginBoard(0, false);
        useBlocks(multi);
        useVoices(multi);

        for (int index = 0; index < std::min(kTried, banks.count()); ++index) {
            const auto bank = banks.bankAt(index);
            banks.voiceText(bank->msb, bank->lsb, 0);
            banks.voiceName(bank->msb, bank->lsb, 0);
        }
        return std::ranges::count(loaded, false) == 0;
    }

    const test::TemporaryFolder m_folder;
    std::vector<File> m_files;
};

} // namespace

std::unique_ptr<fuzz::Target> fuzz::makeTarget()
{
    return std::make_unique<Definitions>();
}
