/*
 * Turns mouse, wheel and key input into slider values. A press records its height, the value and
 * the Shift key, and both moves and the release reckon from that record instead of from the last
 * move. Rounding therefore does not add up, and dragging back to the start restores the value. The
 * record also marks a running drag: moves without it can only turn the cursor.
 */
#include "widgets/focus.h"
#include "widgets/number_text.h"
#include "widgets/text_slider.h"
#include "widgets/wheel.h"

#include <QKeyEvent>

namespace {

constexpr int kPixelsPerStep = 2;

/// A wide range moves by several values for each step of a drag.
constexpr struct {
    int fromSpan;
    int valuesPerStep;
} kGears[] = {{1000, 100}, {127, 10}};

// The first gear that the span reaches wins, so kGears must run from the widest span down. A span
// of 500 gives 10 and one of 100 gives 1.
int valuesPerStep(std::int64_t span)
{
    for (const auto& gear : kGears) {
        if (span >= gear.fromSpan)
            return gear.valuesPerStep;
    }
    return 1;
}

// clang-format off
constexpr const char* kUpArrow[] = {
    "16 16 3 1", "# c #000000", "o c #ffffff", ". c None",
    "................",
    "................",
    "................",
    ".......##.......",
    "......#oo#......",
    ".....#oooo#.....",
    "....#oooooo#....",
    "...##########...",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................"};
// clang-format on

} // namespace

void CTextSlider::setClickStepping(bool stepping)
{
    m_clickStepping = stepping;
    // Qt sends moves without a pressed button only with mouse tracking, and the arrow needs them
    // to follow the pointer before a click.
    if (stepping)
        setMouseTracking(true);
}

void CTextSlider::showDirection(bool up)
{
    // m_cursorPointsUp starts without a value, which differs from both directions, so the first
    // call sets a cursor. Later calls build one only when the direction turns.
    if (std::exchange(m_cursorPointsUp, up) != up)
        setCursor(QCursor(QPixmap::fromImage(QImage(kUpArrow).mirrored(false, !up))));
}

int CTextSlider::valueFromPoint(const Press& press, int y) const
{
    // Heights grow downwards, so an upward drag counts as positive. From 50 to 39 is 11 pixels,
    // which makes 5 steps: with a span of 127 the value rises by 50, or by 5 if Shift was held at
    // the press. The 64-bit type keeps the product from overflowing before bound limits it.
    const std::int64_t steps = (press.y - y) / kPixelsPerStep;
    return bound(press.value + steps * (press.fine ? 1 : valuesPerStep(span())));
}

void CTextSlider::mousePressEvent(QMouseEvent* event)
{
    m_lastY = event->position().toPoint().y();

    // A second button joins the running drag. The only button starts anew, even if a release was lost.
    if (m_press && event->buttons() != event->button())
        return;
    m_press = Press{m_lastY, value(), event->modifiers().testFlag(Qt::ShiftModifier)};
    emit dialPressed();
}

void CTextSlider::mouseMoveEvent(QMouseEvent* event)
{
    const int y = event->position().toPoint().y();
    if (!m_press) {
        if (m_clickStepping)
            showDirection(isInUpperHalf(y));
        return;
    }
    if (!m_tracking || !event->buttons().testFlag(Qt::LeftButton))
        return;

    if (const int before = std::exchange(m_lastY, y); m_clickStepping && before != 0)
        showDirection(y <= before);
    setValue(valueFromPoint(*m_press, y));
    emit dialMoved(value());
}

void CTextSlider::mouseReleaseEvent(QMouseEvent* event)
{
    m_lastY = 0;
    // The record is taken out first, so the drag is already over when the slots of the signals
    // below run.
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (!press)
        return;

    const int y = event->position().toPoint().y();
    setValue(valueFromPoint(*press, y));
    emit dialReleased();
    // At an equal height the setValue above has restored the value from the press, so a click
    // moves exactly one line step from there.
    if (m_clickStepping && y == press->y)
        stepBy(isInUpperHalf(y) ? lineStep() : -lineStep());
}

void CTextSlider::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_editable)
        widgets::beginNumberEntry(*this, m_valueText, m_editFormat);
}

void CTextSlider::wheelEvent(QWheelEvent* event)
{
    stepBy(widgets::takeWheelSteps(*this, *event));
    widgets::focusEnclosingPanel(*this);
}

void CTextSlider::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        return setValue(minValue());
    case Qt::Key_End:
        return setValue(maxValue());
    case Qt::Key_Up:
        return addLine();
    case Qt::Key_Down:
        return subtractLine();
    case Qt::Key_PageUp:
        return addPage();
    case Qt::Key_PageDown:
        return subtractPage();
    default:
        // An ignored key goes on to the parent widget.
        return event->ignore();
    }
}
