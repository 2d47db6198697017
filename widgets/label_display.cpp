/*
 * Shows a normal or an alternative text on a background that depends on the enabled and focus
 * states. Each new text is stored in the slot that the nesting depth selects, then handed to
 * QLabel and drawn into the face. Ends of the alternative display are delayed by a timer, so the
 * depth falls later than the call. Painting picks one of two routes, focused or not, and both
 * finish in drawText().
 */
#include "widgets/label_display.h"

#include "utilities/threading.h"
#include "widgets/focus.h"
#include "widgets/number_text.h"
#include "widgets/smooth_pictures.h"

#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {

constexpr std::chrono::milliseconds kAlternativeLingers{700};
constexpr int kUnitLength = 2;
constexpr QColor kDisabledBackground(52, 54, 63);

} // namespace

CLabelDisplay::CLabelDisplay(QWidget* parent, const char* name)
    : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::ClickFocus);
}

void CLabelDisplay::setText(const QString& text)
{
    // Both are compared because a call to QLabel's own setText() changes the shown text but not
    // the stored one.
    if (text == currentText() && text == this->text())
        return;
    currentText() = text;
    showCurrentText();
}

void CLabelDisplay::setTextNoUnit(const QString& text)
{
    // "50 %" becomes "50". A text of one character stays whole, and one of two becomes empty.
    setText(text.size() < kUnitLength ? text : text.chopped(kUnitLength));
}

void CLabelDisplay::showCurrentText()
{
    QLabel::setText(currentText());
    m_face.invalidate();
}

void CLabelDisplay::altDisplayBegin()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    ++m_depth;
    showCurrentText();
}

void CLabelDisplay::altDisplayEnd()
{
    // Ends beyond the open begins are ignored. After begin, end, begin within 700 ms the depth is
    // 2 with 1 end pending; the timer brings it to 1, so the alternative text stays until the
    // second end has run out.
    if (!NS_Utilities::mainThreadRunning() || m_pendingEnds >= m_depth)
        return;
    ++m_pendingEnds;
    // With the label as context, the timer does nothing once the label is gone.
    QTimer::singleShot(kAlternativeLingers, Qt::PreciseTimer, this, [this] {
        --m_pendingEnds;
        handle_altDisplayEnd();
    });
}

void CLabelDisplay::handle_altDisplayEnd()
{
    // Stops at 0, since a direct call may already have taken the level that a timer is about to
    // end.
    m_depth = std::max(m_depth - 1, 0);
    showCurrentText();
}

void CLabelDisplay::setFocusColor(const QColor& colour)
{
    m_focusColor = colour;
    setFocusPolicy(Qt::StrongFocus);
}

void CLabelDisplay::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_editable)
        widgets::beginNumberEntry(*this, text(), m_editFormat);
}

void CLabelDisplay::acceptNum(double number)
{
    // Takes the focus back before the receivers hear of the number.
    setFocus();
    emit valueChanged(number);
}

void CLabelDisplay::paintEvent(QPaintEvent* event)
{
    m_face.paint();
    // QLabel's own painting would draw the text a second time.
    QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call): the face holds the text
}

void CLabelDisplay::repaintScreenPrimitive(QPainter& painter)
{
    if (widgets::showsFocus(*this, m_focusColor))
        return drawFocused(painter);

    // A strip of one row has no disabled look, so a disabled label then gets the plain fill.
    if (!m_strip.isEmpty() && (isEnabled() || m_strip.rows > 1))
        m_strip.draw(painter, isEnabled() ? 0 : m_strip.rows - 1);
    else
        painter.fillRect(rect(), isEnabled() ? painter.background().color() : kDisabledBackground);

    // When disabled, the label shows its bare background unless greyOnDisable is set.
    if (isEnabled() || m_greyOnDisable) {
        style()->drawItemPixmap(&painter, contentsRect(), alignment().toInt(), pixmap());
        drawText(painter, isEnabled() ? painter.pen().color() : widgets::kDisabledTextColour);
    }
}

void CLabelDisplay::drawFocused(QPainter& painter)
{
    const QColor background = painter.background().color();
    if (!pixmap().isNull()) {
        widgets::smoothWhereScaled(painter, pixmap());
        painter.drawPixmap(0, 0, widgets::focusLook(pixmap(), m_focusColor));
    } else
        painter.fillRect(rect(),
                         m_inverseOnFocus ? m_focusColor : widgets::tintedForFocus(background, m_focusColor));
    drawText(painter,
             m_inverseOnFocus ? background : widgets::tintedForFocus(painter.pen().color(), m_focusColor));
}

void CLabelDisplay::drawText(QPainter& painter, const QColor& colour)
{
    // The indent counts only for text that is not centred, and a negative one as 0. With margin 2
    // and indent 4, left-aligned text loses 6 pixels on both sides.
    const int side = margin() + (alignment().testFlag(Qt::AlignHCenter) ? 0 : std::max(indent(), 0));
    const QRect room = contentsRect().adjusted(side, margin(), -side, -margin());
    const QString shown = m_elideMode == Qt::ElideNone
                              ? text()
                              : painter.fontMetrics().elidedText(text(), m_elideMode, room.width());
    painter.setPen(colour);
    painter.drawText(room, alignment().toInt() | (wordWrap() ? Qt::TextWordWrap : 0), shown);
}
