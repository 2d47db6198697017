// The sections of the template about windows, and the trees that they hang in.

#include "console/description/indexing.h"
#include "console/remote/template_reader.h"
#include "console/remote/template_section.h"

namespace {

using Line = TemplateSection::Line;

// Groups may be named many times over, so a short file could otherwise fill the memory or the stack.
constexpr int kMaxTreeEntries = 100'000;
// Tested against the number of ancestors, and a top entry has none: entries with 64 ancestors
// still pass, which allows 65 levels.
constexpr int kMaxTreeDepth = 64;

TemplateError cannotBuild(const QByteArray& name)
{
    return {QString("Cannot build a Window-Tree...\n SECTION [%1]").arg(QLatin1String(name))};
}

// `reader` is captured as a pointer, so the text must outlive the item; the callers pass literals.
// The error names the reader, not the line.
TemplateItem lineFor(const char* reader, const QByteArray& line)
{
    return {line, TemplateSection::kCommas,
            [reader] { return TemplateError{QString("Function \"%1\" gave back an error.").arg(reader)}; }};
}

PARAM_STR_INFO readElement(TemplateItem& fields, std::int16_t midiFormat)
{
    // The initializers run from top to bottom, and each call takes the next field. Their order is
    // therefore the order of the fields in the line. `midiFormat` takes no field: it comes from
    // the window.
    return {.knob = fields.number(),
            .pushToggles = fields.number() != 0,
            .field = fields.number(),
            .width = fields.number(),
            .midiFormat = midiFormat,
            .address = fields.address(),
            .specialCode = fields.hexNumber(),
            .bitMask = fields.number(),
            .dispStyle = fields.number(),
            .useOwnText = fields.number() != 0,
            .text = fields.optionalText()};
}

CONST_STR_INFO ReadConstLine(const QByteArray& line)
{
    TemplateItem fields = lineFor("ReadConstLine", line);
    return {fields.number(), fields.number(), fields.text()};
}

VARIA_STR_INFO ReadVariaLine(const QByteArray& line, std::int16_t midiFormat)
{
    TemplateItem fields = lineFor("ReadVariaLine", line);
    // The bank stands first in the line but last in the structure, so it is read before the braces
    // take the rest.
    const int bank = fields.number();
    return {readElement(fields, midiFormat), bank};
}

PARAM_STR_INFO ReadParamLine(const QByteArray& line, std::int16_t midiFormat)
{
    TemplateItem fields = lineFor("ReadParamLine", line);
    return readElement(fields, midiFormat);
}

// Items are keyed from 0 up to the count less one, and `line` tells apart lists of one section
// that share those keys.
template <class List, class Read>
void readList(const TemplateSection& section, const char* countKey, Line line, List& list, Read read)
{
    for (int n = 0, size = section.count(countKey); n < size; ++n)
        list.push_back(read(section.item(n, countKey, line)));
}

// A window may leave these keys out: it then reads its addresses in the first format and sends nothing.
void readWindowFormat(const TemplateSection& window, WindowFormat& format)
{
    const auto readStrings = [&](const char* countKey, Line line, CStrArray& strings) {
        if (window.findNumber(countKey))
            readList(window, countKey, line, strings,
                     [](const QByteArray& text) { return QString::fromLatin1(text); });
    };
    format.midiFormat = static_cast<std::int16_t>(window.findNumber("MidiFormat").value_or(0));
    readStrings("SendMsg1Size", Line::First, format.sendMsg1);
    readStrings("SendMsg2Size", Line::Second, format.sendMsg2);
}

PART_WINDOW_FORMAT ReadPartWindowFormat(const TemplateSection& window)
{
    PART_WINDOW_FORMAT format;
    // Comes first, because the lines below store `format.midiFormat` in their elements.
    readWindowFormat(window, format);

    const auto readMode = [&](const char* name, auto& labels, auto& elements) {
        // Throws if the window lacks the sub section, so a part window needs both modes even if
        // one has no entries.
        const TemplateSection mode = window.subSection(name);
        readList(mode, "ConstantSize", Line::First, labels, ReadConstLine);
        readList(mode, "VariableSize", Line::Second, elements,
                 [&](const QByteArray& line) { return ReadVariaLine(line, format.midiFormat); });
    };
    readMode("DispModeValue", format.valueConsts, format.valueVarias);
    readMode("DispModeName", format.nameConsts, format.nameVarias);
    return format;
}

COMMON_WINDOW_FORMAT ReadCommonWindowFormat(const TemplateSection& window)
{
    COMMON_WINDOW_FORMAT format;
    readWindowFormat(window, format);

    constexpr const char* kLabel = "ConstantStr";
    TemplateItem label(window.value(kLabel), TemplateSection::kCommas, window.badValue(0, kLabel));
    format.labelField = label.number();
    format.labelText = label.text();

    readList(window, "ParamSize", Line::First, format.params,
             [&](const QByteArray& line) { return ReadParamLine(line, format.midiFormat); });
    return format;
}

} // namespace

void TemplateReader::ReadWindowFormat()
{
    section("WindowFormat").forEachItem(TemplateSection::kCommasOrBlanks, [&](TemplateItem& item, int) {
        m_template.windowFormats.push_back({item.number(), {}});
    });
}

void TemplateReader::ReadWindowList()
{
    section("WindowList").forEachItem(TemplateSection::kCommasOrBlanks, [&](TemplateItem& item, int) {
        const WIND_FORM_INFO* format = elementAt(m_template.windowFormats, item.number());
        // Has to come before `format` is used: an index with no entry in [WindowFormat] gives
        // null.
        item.require(format != nullptr);
        m_template.windows.push_back({item.text(), format->type, {}, {}});
    });
}

void TemplateReader::ReadWindowTreeList()
{
    section("WindowTreeList").forEachItem(TemplateSection::kCommasOrBlanks, [&](TemplateItem& item, int) {
        TOP_WINDOW_TREE tree;
        tree.displayNumber = static_cast<std::int8_t>(item.number());
        const QByteArray name = item.token();
        tree.name = QString::fromLatin1(name);
        tree.formatIndex = item.number();
        tree.lampState = item.number();
        tree.partPosition = item.number();
        tree.bank = item.number();

        auto top = BuildWindowTree(name, {});
        if (!top)
            throw cannotBuild(name);
        tree.children = std::move(top->children);
        tree.window = top->window;
        m_template.trees.push_back(std::move(tree));
    });
}

// Recursive: a section with "Size" is a group whose items name its children, and one without is a
// window. Refused or faulty entries come back empty, and each group above them adds a complaint of
// its own, so the user gets a trail from the inside out.
std::optional<windowTreeStruct> TemplateReader::BuildWindowTree(const QByteArray& name,
                                                                QByteArrayList ancestors)
{
    // A name among its own ancestors would recurse without end: with A holding B and B holding A,
    // the third call sees A in [A, B] and stops. The same group under different parents is
    // allowed. The counter comes last and is shared by all trees, so it counts just the entries
    // that pass the other tests.
    if (name.isEmpty() || ancestors.contains(name) || ancestors.size() > kMaxTreeDepth
        || ++m_treeEntries > kMaxTreeEntries)
        return std::nullopt;
    // `ancestors` is a copy, so siblings do not see each other's names.
    ancestors.append(name);

    windowTreeStruct entry;
    const bool built = attempt([&] {
        const TemplateSection group = section(name);
        const auto size = group.findNumber(TemplateSection::kSize);
        if (!size) {
            entry.window = windowNamed(name);
            return;
        }
        // Tested before `count`, which would refuse it with a different message. Zero is accepted
        // and makes a group without children.
        if (*size < 0)
            throw TemplateError{QString("A value of \"Size\" is a minus...(%1) : [%2]\n")
                                    .arg(QString::number(*size), QLatin1String(name))};

        entry.dispShiftNum = group.findNumber("DispShiftNum").value_or(kNone);
        for (int n = 0, count = group.count(); n < count; ++n) {
            auto child = BuildWindowTree(group.item(n, TemplateSection::Tense::Was), ancestors);
            if (!child)
                throw cannotBuild(name);
            entry.children.push_back(std::move(*child));
        }
    });
    return built ? std::optional(std::move(entry)) : std::nullopt;
}

int TemplateReader::windowNamed(const QByteArray& name) const
{
    const QString text = QString::fromLatin1(name);
    // The position found is what the tree stores, so [WindowList] must have been read by now. Of
    // two windows with the same name the first is taken.
    const auto found = std::ranges::find(m_template.windows, text, &WINDOW_INFO::name);
    if (found == m_template.windows.end())
        throw TemplateError{QString("[%1] is not registered with [WindowList]...").arg(text)};
    return static_cast<int>(found - m_template.windows.begin());
}

void TemplateReader::ReadMidiFormat()
{
    // A window's name is also the name of the section with its format. Windows of other types are
    // passed over and keep empty formats.
    for (WINDOW_INFO& window : m_template.windows) {
        if (window.type == WIND_FORM_INFO::kPartWindow)
            window.partFormat = ReadPartWindowFormat(section(window.name.toLatin1()));
        else if (window.type == WIND_FORM_INFO::kCommonWindow)
            window.commonFormat = ReadCommonWindowFormat(section(window.name.toLatin1()));
    }
}
