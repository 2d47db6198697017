#pragma once

#include "console/export.h"
#include "console/remote/console_template.h"

enum class LcdLine { First, Second };

/// The characters of one line of the display. What would pass its end is cut off.
class KVCONSOLE_EXPORT LineImage {
public:
    static constexpr int kColumns = 55;

    /// Answers the characters that found room.
    QString put(int column, const QString& text);
    const QString& text() const { return m_text; }

private:
    QString m_text{kColumns, u' '};
};

/// Where on the display a text goes, and the message that puts it there. Sends nothing. A builder that has no
/// text or no such field answers an empty message and changes nothing.
class KVCONSOLE_EXPORT DisplayLayout {
public:
    /// The characters of one field. A blank parts it from the next.
    static constexpr int kFieldText = 6;

    explicit DisplayLayout(std::vector<LCD_ADDR_LIST> fields);

    /// The characters that so many fields hold; 0 for a width below 1.
    static int areaLength(int width);

    /// A text that would pass the last field starts further left. 0 for a field that does not exist.
    int lcdColumn(int field, LcdLine line, int length = 0) const;

    int lcdFieldSpan(int field, LcdLine line) const;
    void growLcdFieldSpan(int field, LcdLine line, int span);
    void clearLcdFieldSpans();

    /// The whole line, with the text put in at the field.
    Bytes buildLcdLine(int field, LcdLine line, bool clearLine, const QString& text);

    /// The text alone, after the blank that parts it from the field before.
    Bytes buildLcdField(int field, LcdLine line, const QString& text);

    /// Covers as many fields as the text needs, and no fewer than an earlier text here did, so that nothing
    /// of that one remains.
    Bytes buildLcdText(int field, LcdLine line, const QString& text, int width);

private:
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    bool hasField(int field) const { return field >= 0 && field < fieldCount(); }
    int addressOf(int field, LcdLine line) const;
    LineImage& imageOf(LcdLine line) { return m_lines[static_cast<std::size_t>(line)]; }

    std::vector<LCD_ADDR_LIST> m_fields;
    std::array<LineImage, 2> m_lines;
};
