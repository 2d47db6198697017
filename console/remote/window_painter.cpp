/*
 * Turns a window of the console template into two display lines. linesOf picks the part or the
 * common format and puts each text at the column that the layout gives for its field; valueLineOf
 * builds the line of values alone. Parameter values pass through valueText, which reads the
 * parameter and hands the result to styledText for mask and style, or takes the filling when the
 * reading is not valid. The painter holds its template, layout, strips and parameters by
 * reference, so they must outlive it.
 */
#include "console/remote/window_painter.h"

#include "console/description/indexing.h"

WindowPainter::WindowPainter(const ConsoleTemplate& layout, const DisplayLayout& fields,
                             const ChannelStrips& strips, ConsoleParameters& parameters)
    : m_template(layout)
    , m_fields(fields)
    , m_strips(strips)
    , m_parameters(parameters)
{}

// The pointers lead into the format's own vectors, so they are valid only while the format stays
// unchanged. The overload for common formats looks at neither bank nor display mode.
std::vector<const PARAM_STR_INFO*> WindowPainter::elementsOf(const PART_WINDOW_FORMAT& format) const
{
    std::vector<const PARAM_STR_INFO*> elements;
    for (const VARIA_STR_INFO& element : m_nameMode ? format.nameVarias : format.valueVarias) {
        if (m_strips.shows(element.bank))
            elements.push_back(&element);
    }
    return elements;
}

std::vector<const PARAM_STR_INFO*> WindowPainter::elementsOf(const COMMON_WINDOW_FORMAT& format)
{
    std::vector<const PARAM_STR_INFO*> elements;
    elements.reserve(format.params.size());
    for (const PARAM_STR_INFO& element : format.params)
        elements.push_back(&element);
    return elements;
}

std::optional<WindowPainter::Lines> WindowPainter::linesOf(const WINDOW_INFO& window) const
{
    Lines lines;
    if (const auto& part = window.partFormat) {
        for (const CONST_STR_INFO& label : m_nameMode ? part->nameConsts : part->valueConsts) {
            if (m_strips.shows(label.bank))
                lines.first.put(m_fields.lcdColumn(label.field, LcdLine::First), label.text);
        }
        // Elements of other banks are dropped inside putPartElementValue, so this loop needs no
        // test of its own.
        for (const VARIA_STR_INFO& element : m_nameMode ? part->nameVarias : part->valueVarias)
            putPartElementValue(lines.second, element);
        return lines;
    }

    if (const auto& common = window.commonFormat) {
        // In name mode the names move to the second line and leave the first to the label; in
        // value mode they stand on the first line, with the values below them.
        for (const PARAM_STR_INFO& element : common->params)
            putParamName(m_nameMode ? lines.second : lines.first, element);
        if (m_nameMode)
            putLabelText(lines.first, *common);
        else
            lines.second = valueLineOf(window).value();
        return lines;
    }
    return std::nullopt;
}

std::optional<LineImage> WindowPainter::valueLineOf(const WINDOW_INFO& window) const
{
    LineImage line;
    // A part format takes precedence over a common one, as in linesOf.
    if (window.partFormat) {
        for (const VARIA_STR_INFO& element : window.partFormat->valueVarias)
            putPartElementValue(line, element);
    } else if (window.commonFormat) {
        for (const PARAM_STR_INFO& element : window.commonFormat->params)
            putCommonElementValue(line, element);
    } else {
        return std::nullopt;
    }
    return line;
}

std::optional<int> WindowPainter::maskOf(const PARAM_STR_INFO& element) const
{
    const BIT_MASK* mask = elementAt(m_template.bitMasks, element.bitMask);
    return mask ? std::optional(mask->maskValue) : std::nullopt;
}

// With a mask, the value counts only as set or not set: 5 under mask 4 becomes 1, under mask 2 it
// becomes 0. The style row for that number supplies the text. Without such a row, a masked element
// shows the number and any other keeps the text as read.
QString WindowPainter::styledText(const PARAM_STR_INFO& element, int value, const QString& text) const
{
    const auto mask = maskOf(element);
    const int shown = mask ? int{(value & *mask) != 0} : value;

    if (const auto* style = elementAt(m_template.styles, element.dispStyle); style && *style) {
        const std::vector<DISP_STYLE>& rows = (*style)->rows;
        // Searched from the end, so that of several rows with the same value the last one wins.
        const auto row = std::ranges::find(rows.rbegin(), rows.rend(), shown, &DISP_STYLE::value);
        if (row != rows.rend())
            return row->displayText;
    }
    return mask ? QString::number(shown) : text;
}

QString WindowPainter::filling(const PARAM_STR_INFO& element) const
{
    const InvalidFilling& invalid = m_template.invalidFilling;
    return invalid.text.leftJustified(DisplayLayout::areaLength(element.width), invalid.character, true);
}

void WindowPainter::putLabelText(LineImage& line, const COMMON_WINDOW_FORMAT& format) const
{
    line.put(m_fields.lcdColumn(format.labelField, LcdLine::First), format.labelText);
}

// A parameter without a name gets the filling. The columns are those of the first line even when
// linesOf puts the name on the second.
void WindowPainter::putParamName(LineImage& line, const PARAM_STR_INFO& element) const
{
    const auto name =
        element.showsOwnText() ? element.text : m_parameters.nameOf(m_parameters.reference(element));
    putArea(line, LcdLine::First, element, name.value_or(filling(element)));
}

void WindowPainter::putPartElementValue(LineImage& line, const VARIA_STR_INFO& element) const
{
    if (!m_strips.shows(element.bank))
        return;
    const TextLength length = element.useOwnText ? TextLength::Short : TextLength::Long;
    putArea(line, LcdLine::Second, element,
            element.showsOwnText() ? element.text : valueText(element, length));
}

void WindowPainter::putCommonElementValue(LineImage& line, const PARAM_STR_INFO& element) const
{
    const TextLength length = element.width == 1 ? TextLength::Short : TextLength::Long;
    putArea(line, LcdLine::First, element, valueText(element, length));
}

void WindowPainter::putArea(LineImage& line, LcdLine columns, const PARAM_STR_INFO& element,
                            const QString& text) const
{
    line.put(m_fields.lcdColumn(element.field, columns),
             text.leftJustified(DisplayLayout::areaLength(element.width), u' ', true));
}

QString WindowPainter::valueText(const PARAM_STR_INFO& element, TextLength length) const
{
    PARAM_REF ref = m_parameters.reference(element);
    QString text;
    m_parameters.readParamValue(ref, text, length);
    return ref.valid ? styledText(element, ref.value, text) : filling(element);
}
