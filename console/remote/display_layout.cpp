/*
 * Text is placed by field, cut to fit and turned into an exclusive message for the caller to send.
 * Two line images keep what was placed on each line, so buildLcdLine can send a whole line again
 * with one part changed. The spans remember how far long texts have reached, and buildLcdText uses
 * them to blank leftovers until clearLcdFieldSpans resets them.
 */
#include "console/remote/display_layout.h"

#include "console/remote/console_protocol.h"

namespace {

constexpr int kFieldPitch = DisplayLayout::kFieldText + 1;
constexpr int kMaxSpan = 7;

auto spanOn(LcdLine line)
{
    return line == LcdLine::First ? &LCD_ADDR_LIST::firstLineSpan : &LCD_ADDR_LIST::secondLineSpan;
}

Bytes displayMessage(int address, const QString& text)
{
    Bytes message(corvan::kDisplayHeader.begin(), corvan::kDisplayHeader.end());
    message.push_back(static_cast<std::uint8_t>(address & corvan::kMaxData));
    // Data bytes inside an exclusive message must stay below 0x80, so other characters become a
    // question mark.
    for (const QChar character : text)
        message.push_back(character.unicode() > corvan::kMaxData ? '?' : character.cell());
    message.push_back(corvan::kEndOfExclusive);
    return message;
}

} // namespace

QString LineImage::put(int column, const QString& text)
{
    if (column < 0 || column >= kColumns)
        return {};
    QString fitting = text.left(kColumns - column);
    // Replacing exactly as many characters as are put in keeps the line at 55. At column 50 only
    // five characters fit.
    m_text.replace(column, fitting.size(), fitting);
    return fitting;
}

DisplayLayout::DisplayLayout(std::vector<LCD_ADDR_LIST> fields)
    : m_fields(std::move(fields))
{}

int DisplayLayout::areaLength(int width)
{
    // Two fields hold 13 characters: two of six and the blank between them.
    return static_cast<int>(std::clamp<qint64>(qint64{width} * kFieldPitch - 1, 0, LineImage::kColumns));
}

int DisplayLayout::lcdColumn(int field, LcdLine line, int length) const
{
    if (!hasField(field))
        return 0;
    const int origin = addressOf(0, line);
    const int end = addressOf(fieldCount() - 1, line) - origin + kFieldText;
    // With eight fields seven columns apart, the line ends at 55. A text of 20 in field 6 then
    // starts at column 35 instead of 42.
    return std::max(std::min(addressOf(field, line) - origin, end - length), 0);
}

int DisplayLayout::lcdFieldSpan(int field, LcdLine line) const
{
    return hasField(field) ? m_fields[field].*spanOn(line) : 0;
}

void DisplayLayout::growLcdFieldSpan(int field, LcdLine line, int span)
{
    if (hasField(field))
        m_fields[field].*spanOn(line) = std::max(lcdFieldSpan(field, line), span);
}

void DisplayLayout::clearLcdFieldSpans()
{
    for (LCD_ADDR_LIST& field : m_fields)
        field.firstLineSpan = field.secondLineSpan = 0;
}

Bytes DisplayLayout::buildLcdLine(int field, LcdLine line, bool clearLine, const QString& text)
{
    if (text.isEmpty() || !hasField(field))
        return {};
    LineImage& image = imageOf(line);
    if (clearLine)
        image = {};
    image.put(lcdColumn(field, line), text);
    return displayMessage(addressOf(0, line), image.text());
}

Bytes DisplayLayout::buildLcdField(int field, LcdLine line, const QString& text)
{
    const QString placed = hasField(field) ? imageOf(line).put(lcdColumn(field, line), text) : QString();
    if (placed.isEmpty())
        return {};
    const int address = addressOf(field, line);
    // Other fields start one address early, so that the blank overwrites whatever stood in the
    // gap.
    return field == 0 ? displayMessage(address, placed) : displayMessage(address - 1, u' ' + placed);
}

Bytes DisplayLayout::buildLcdText(int field, LcdLine line, const QString& text, int width)
{
    if (width < 1 || !hasField(field))
        return {};

    const QString shown = text.left(areaLength(kMaxSpan));
    const int length = static_cast<int>(shown.size());
    // Six characters need one field, 7 to 13 need two, and 14 need three. An empty text counts as
    // one field and yields blanks that clear the area.
    const int needed = length / kFieldPitch + 1;
    const int textColumn = lcdColumn(field, line, length);
    const bool movedLeft = textColumn < lcdColumn(field, line);
    if (needed > width || movedLeft)
        growLcdFieldSpan(field, line, needed);

    const int span = lcdFieldSpan(field, line);
    // The area moves left with its text: 20 characters in field 6 of 8 need three fields, so it
    // starts at field 5.
    const int first = movedLeft || field + span > fieldCount() ? fieldCount() - span : field;

    // Laying the text on a blank line first pads the area, so a short text wipes out the rest of a
    // longer one before it.
    LineImage scratch;
    scratch.put(textColumn, shown);
    return buildLcdField(first, line,
                         scratch.text().mid(lcdColumn(first, line), areaLength(span > 0 ? span : width)));
}

int DisplayLayout::addressOf(int field, LcdLine line) const
{
    return line == LcdLine::First ? m_fields[field].firstLineAddress : m_fields[field].secondLineAddress;
}
