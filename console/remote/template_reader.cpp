// The choice of the template, and its sections about the console's controls.

#include "console/remote/template_reader.h"

#include "console/description/conversions.h"
#include "console/remote/console_protocol.h"
#include "console/remote/template_section.h"

#include <QDir>

namespace {

using Tense = TemplateSection::Tense;

constexpr const char* kSize = TemplateSection::kSize;
constexpr const char* kCommas = TemplateSection::kCommas;
constexpr const char* kCommasOrBlanks = TemplateSection::kCommasOrBlanks;

constexpr int kMaxFillText = 60;
constexpr int kLastSelectType = 9;
constexpr int kMaxCategoryName = 49;
constexpr int kMaxSecondCategoryName = 29;

/// The ids of a kind of control, of which the console has a fixed number.
std::vector<std::uint8_t> readIds(const TemplateSection& list, const char* control, int count)
{
    // Once this holds, the loop below runs exactly `count` times, so callers may number the ids
    // from 0 to count - 1.
    if (list.number(kSize) != count)
        throw TemplateError{QString("Number of %1 ID is not right.\nYou must register %2 ID by all means.")
                                .arg(control, QString::number(count))};
    std::vector<std::uint8_t> ids;
    list.forEachItem(kCommasOrBlanks, [&](TemplateItem& item, int) { ids.push_back(item.hexByte()); });
    return ids;
}

/// The length of the text tells the number of entries, so only one of them can have two digits.
Route readRoute(const QByteArray& text, TemplateErrorMaker malformed)
{
    TemplateItem entries(text, "- ", std::move(malformed));
    // Each entry but the last is followed by one separator: "0-1-2" has 5 characters and gives (5
    // + 1) / 2 = 3 entries, and "0-1-12" gives 7 / 2 = 3 as well. An empty text gives 0 and is
    // refused below.
    const auto length = (text.size() + 1) / 2;
    entries.require(length > 0 && length <= Route::kMaxLength);
    std::vector<std::int8_t> bytes(length);
    std::ranges::generate(bytes, [&] { return static_cast<std::int8_t>(entries.number()); });
    return Route::of(bytes);
}

} // namespace

TemplateReader::TemplateReader(QString consoleName)
    : m_consoleName(std::move(consoleName))
{}

std::optional<ConsoleTemplate> TemplateReader::MakeList(const QString& folder)
{
    // `QDir::Size` sorts the largest file first, so the search below can stop at the first
    // template that names the console.
    const QStringList names = QDir(folder, "*.tpr", QDir::Size, QDir::AllEntries).entryList();
    const auto chosen =
        std::ranges::find_if(names, [&](const QString& name) { return ReadSupport(folder + '/' + name); });
    if (chosen == names.end()) {
        m_complaints.push_back({m_consoleName, "Not support"});
        return std::nullopt;
    }
    // `section` opens this path, so it has to be set before the first reader runs.
    m_template.path = folder + '/' + *chosen;

    // The user is told a failed reader by its place here. Formats come before windows, windows before trees.
    static constexpr std::array kReaders{
        &TemplateReader::ReadInitItem,           &TemplateReader::ReadKeyIDList,
        &TemplateReader::ReadFaderIDList,        &TemplateReader::ReadEncoderIDList,
        &TemplateReader::ReadBankGroup,          &TemplateReader::ReadLcdAddrStruct,
        &TemplateReader::ReadWindowFormat,       &TemplateReader::ReadFaderMasterValueDisplay,
        &TemplateReader::ReadWindowList,         &TemplateReader::ReadWindowTreeList,
        &TemplateReader::ReadMidiFormat,         &TemplateReader::ReadFaderValueDisplay,
        &TemplateReader::ReadDisplayTime,        &TemplateReader::ReadKeyOnJump,
        &TemplateReader::ReadKnobCombination,    &TemplateReader::ReadInvalidChar,
        &TemplateReader::ReadInitDispWindowTree, &TemplateReader::ReadDispStyleList,
        &TemplateReader::ReadBitMaskPattern};
    std::vector<std::size_t> failed;
    // The loop goes on after a reader has failed, so the user learns of the faults in several
    // sections at once.
    for (std::size_t number = 0; number < kReaders.size(); ++number) {
        if (!attempt([&] { (this->*kReaders[number])(); }))
            failed.push_back(number);
    }
    // Not one of the numbered readers: a missing or short "parts.ini" leaves categories out but
    // does not make the template fail.
    ReadParamSelectType(pathBelow(folder, "parts.ini"));

    // These summaries follow the detailed complaints. The number counts from 0, so a fault in
    // `ReadWindowList` is summed up as "CRemoteCtrlMng::MakeList - 8".
    for (const std::size_t number : failed)
        m_complaints.push_back({QString("CRemoteCtrlMng::MakeList - %1").arg(number)});
    return failed.empty() ? std::optional(std::move(m_template)) : std::nullopt;
}

// Catches `TemplateError` alone; other exceptions pass through. What `read` stored before it
// failed stays stored. Calls may nest, as in `BuildWindowTree`, and then the inner failure is told
// first.
bool TemplateReader::attempt(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const TemplateError& error) {
        m_complaints.push_back({error.message});
        return false;
    }
}

TemplateSection TemplateReader::section(const QByteArray& name) const
{
    return {m_template.path, name};
}

// A file without a [Support] section, or with an item missing before a match, leaves a complaint
// and counts as not supporting the console, so the search goes on to the next file.
bool TemplateReader::ReadSupport(const QString& path)
{
    bool listed = false;
    attempt([&] {
        const TemplateSection support(path, "Support", Tense::Was);
        // An item matches as a prefix: "AB" covers consoles "AB8" and "AB16". The size comes from
        // `number` and not from `count`, so a negative one matches nothing and raises no error.
        for (int n = 0, size = support.number(kSize); n < size && !listed; ++n)
            listed = m_consoleName.startsWith(QLatin1String(support.item(n)));
    });
    return listed;
}

void TemplateReader::ReadParamSelectType(const QString& path)
{
    // With `CIniFileJob` used directly, a missing section or row ends the reading quietly, where
    // `TemplateSection` would throw. The rows stored until then stay.
    CIniFileJob file(path);
    for (int type = 1; type <= kLastSelectType; ++type) {
        // The sections must be numbered without a gap: if type 3 is missing, types 4 to 9 are not
        // looked for.
        if (!file.selectSection("ParamSelectType" + QByteArray::number(type)))
            return;
        int rows = 0;
        file.getInt("CategoryNum", rows);
        for (int row = 1; row <= rows; ++row) {
            QByteArray value;
            if (!file.getString(row, value))
                return;
            DefinitionRecord fields(value);
            // The braces fix the order of evaluation from left to right, so the fields are taken
            // as they stand in the row: two names, then three numbers.
            m_template.categories[type - 1].push_back(
                {fields.text().left(kMaxCategoryName), fields.text().left(kMaxSecondCategoryName),
                 fields.looseNumber(), fields.looseNumber(), fields.looseNumber()});
        }
    }
}

void TemplateReader::ReadInitItem()
{
    // Two steps: the key "Standalone" in [InitItem] holds the name of another section, and that
    // one lists the strings.
    const TemplateSection strings = section(section("InitItem").value("Standalone"));
    for (int n = 0, size = strings.count(); n < size; ++n)
        m_template.initItems.append(QString::fromLatin1(strings.item(n)));
}

void TemplateReader::ReadKeyIDList()
{
    for (int index = 0; const std::uint8_t id : readIds(section("KeyIDList"), "KEY", kKeyCount))
        m_template.keys.push_back({index++, id});
}

void TemplateReader::ReadFaderIDList()
{
    // The stored byte is the id added to the pitch bend status. MIDI puts that status at 0xE0, so
    // id 3 becomes 0xE3.
    for (int index = 0; const std::uint8_t id : readIds(section("FaderIDList"), "FADER", kFaderCount))
        m_template.faders.push_back({index++, static_cast<std::uint8_t>(corvan::kPitchBend + id)});
}

void TemplateReader::ReadEncoderIDList()
{
    for (int index = 0; const std::uint8_t id : readIds(section("EncoderIDList"), "ENCODER", kEncoderCount))
        m_template.encoders.push_back({index++, id});
}

void TemplateReader::ReadBankGroup()
{
    const TemplateSection banks = section("BankGroup");
    // Called for its check alone: it refuses zero, which `count` lets through, while `count` adds
    // the upper limit.
    banks.positive(kSize);
    m_template.bankCount = banks.count();
}

void TemplateReader::ReadLcdAddrStruct()
{
    section("LcdAddrStruct").forEachItem(kCommas, [&](TemplateItem& item, int) {
        m_template.lcdFields.push_back({item.hexByte(), item.hexByte()});
    });
}

void TemplateReader::ReadFaderMasterValueDisplay()
{
    const TemplateSection master = section("FaderMasterValueDisplay");
    m_template.masterFaderFormat = static_cast<std::int16_t>(master.number("MidiFormat"));
    m_template.masterFaderAddress = TemplateItem(master.onlyItem(), kCommas, master.badValue(0)).address();
}

void TemplateReader::ReadFaderValueDisplay()
{
    const TemplateSection faders = section("FaderValueDisplay");
    m_template.partFaderFormat = static_cast<std::int16_t>(faders.number("MidiFormat"));
    faders.forEachItem(kCommasOrBlanks, [&](TemplateItem& item, int) {
        m_template.faderAddresses.push_back({item.address(), item.address()});
    });
}

void TemplateReader::ReadDisplayTime()
{
    m_template.displayTime = section("DisplayTime").positive("Time");
}

void TemplateReader::ReadKeyOnJump()
{
    const TemplateSection jumps = section("KeyOnJump");
    jumps.forEachItem(kCommasOrBlanks, [&](TemplateItem& item, int n) {
        // The route is taken as one token and split again by `readRoute`: an item "1,2,3,0-1-2"
        // gives the numbers 1, 2 and 3 and a route of three entries.
        m_template.keyJumps.push_back({item.number(), item.number(), item.number(),
                                       readRoute(item.token(), [&] { return jumps.badValue(n); })});
    });
}

void TemplateReader::ReadKnobCombination()
{
    section("KnobCombination").forEachItem(kCommas, [&](TemplateItem& item, int) {
        m_template.knobs.push_back({item.number(), item.number()});
    });
}

void TemplateReader::ReadInvalidChar()
{
    const TemplateSection invalid = section("InvalidChar");
    TemplateItem item(invalid.onlyItem(), kCommasOrBlanks, invalid.badValue(0));
    InvalidFilling& filling = m_template.invalidFilling;

    const int type = item.number();
    // The cast also takes numbers that no enumerator has. They match no case and reach the error
    // after the switch, which is why the valid cases have to return.
    filling.type = static_cast<InvalidFilling::Type>(type);
    switch (filling.type) {
    case InvalidFilling::Type::Character:
        if (const QString character = item.text(); character.size() == 1)
            filling.character = character.front();
        else
            throw TemplateError{"I can register only character one...\nSECTION [InvalidChar]"};
        return;
    case InvalidFilling::Type::Text:
        filling.text = item.text();
        item.require(filling.text.size() <= kMaxFillText);
        return;
    }
    throw TemplateError{
        QString("<Type>=%1 : This number is not defined...\nSECTION [InvalidChar]").arg(type)};
}

void TemplateReader::ReadInitDispWindowTree()
{
    const TemplateSection initial = section("InitDispWindowTree");
    m_template.initialRoute = readRoute(initial.onlyItem(), [&] { return initial.badValue(0); });
}

void TemplateReader::ReadDispStyleList()
{
    const TemplateSection list = section("DispStyleList");
    for (int n = 0, size = list.count(); n < size; ++n) {
        const QByteArray name = list.item(n, Tense::Was);
        // The entry is added before it is read, so a faulty style leaves an empty one in its place
        // and the later styles keep their positions.
        auto& style = m_template.styles.emplace_back();
        // The inner `attempt` turns a faulty style into a complaint only; the reader itself still
        // succeeds. The reference stays valid meanwhile, because `ReadDispStyle` does not touch
        // the list.
        attempt([&] { style = ReadDispStyle(name); });
    }
}

DISP_STYLE_INFO TemplateReader::ReadDispStyle(const QByteArray& name) const
{
    const TemplateSection rows = section(name);
    DISP_STYLE_INFO style{QString::fromLatin1(name), rows.positive("ParamSize"), {}};
    rows.forEachItem(kCommas, [&](TemplateItem& row, int) {
        style.rows.push_back({row.number(), row.text()});
    });
    return style;
}

void TemplateReader::ReadBitMaskPattern()
{
    section("BitMaskPattern").forEachItem(kCommas, [&](TemplateItem& item, int) {
        const int byteCount = item.number();
        const Bytes bytes = item.bytesOf(item.token());
        // "2,7F01" passes, as four hex digits make two bytes; "3,7F01" is refused.
        item.require(std::ssize(bytes) == byteCount);
        m_template.bitMasks.push_back({bytes, bytesToValue(bytes)});
    });
}
