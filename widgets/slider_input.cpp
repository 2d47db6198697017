/*
 * Turns mouse, wheel and key events into values. A press picks the state that decides what
 * follows: in Dragging the mouse moves go to moveSlider, and in the paging states the timer steps
 * the value. resetState ends both at the release, and also at a further press. The wheel and the
 * keys change the value directly.
 */
#include "memapi/mem_proxy.h"
#include "widgets/focus.h"
#include "widgets/saturate.h"
#include "widgets/slider.h"
#include "widgets/wheel.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

constexpr std::chrono::milliseconds kFirstRepeat{300};
constexpr std::chrono::milliseconds kLaterRepeats{100};

} // namespace

bool CSlider::isBound() const
{
    // CSlider does not derive from TMemProxy, so this finds one only in a subclass that has both
    // as bases.
    return dynamic_cast<const TMemProxy*>(this) != nullptr;
}

void CSlider::mousePressEvent(QMouseEvent* event)
{
    resetState();
    m_pressValue = m_sliderValue;
    if (event->button() == Qt::RightButton)
        return;

    const QPoint pointer = event->position().toPoint();
    const QRect handle = sliderRect();
    emit alternativeDisplayBegin();
    // Nothing has changed yet, but this emits valueChanged, so that a display that has just begun
    // gets a value to show.
    valueChange();

    if (handle.contains(pointer)) {
        m_state = Dragging;
        // Keeps the grabbed spot under the pointer: a handle at 40 that is pressed at 46 gives 6,
        // and a move to 56 puts it at 50.
        m_clickOffset = goodPart(pointer) - m_position;
        emit sliderPressed();
    } else if (event->button() == Qt::MiddleButton) {
        m_clickOffset = getSlideLength() / 2;
        moveSlider(goodPart(pointer) - m_clickOffset);
        m_state = Dragging;
    } else if (!isBound()) {
        // A press beside the handle, but level with it, is neither before nor after and does not
        // page.
        const bool before = goodPart(pointer) < goodPart(handle.topLeft());
        if (before || goodPart(pointer) > goodPart(handle.bottomRight()))
            beginPaging(before);
    }
    update(sliderRect());
}

void CSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_state != Dragging)
        return;
    const QPoint pointer = event->position().toPoint();
    moveSlider(!isBound() && strays(pointer) ? positionFromValue(m_pressValue)
                                             : goodPart(pointer) - m_clickOffset);
}

void CSlider::mouseReleaseEvent(QMouseEvent*)
{
    resetState();
    emit alternativeDisplayEnd();
    update(sliderRect());
}

bool CSlider::strays(const QPoint& pointer) const
{
    const int along = styleMetric(QStyle::PM_MaximumDragDistance);
    const int before = 2 * along / 3;
    const int after = 3 * along - before;
    // A distance of 30 gives a vertical slider 20 to the left, 70 to the right and 30 past either
    // end. A negative distance turns straying off.
    const QMargins reach =
        isVertical() ? QMargins(before, along, after, along) : QMargins(along, before, along, after);
    return along >= 0 && !rect().marginsAdded(reach).contains(pointer);
}

void CSlider::moveSlider(int position)
{
    // Several values may share a pixel, so a handle that was never moved must keep the one it has.
    m_dragged = m_dragged || position != m_position;
    if (!m_dragged)
        return;

    // std::clamp needs ordered ends, so a negative space counts as 0.
    position = std::clamp(position, 0, std::max(available(), 0));
    const int reached = bound(valueFromPosition(position));
    const bool snaps = style()->styleHint(QStyle::SH_Slider_SnapToValue, nullptr, this) != 0;
    // With 0 to 10 over 100 pixels, position 43 means 4: a snapping style shows the handle at 40,
    // others leave it at 43.
    reallyMoveSlider(snaps ? positionFromValue(reached) : position);

    // Must come before setValue, or valueChange would see a difference and move the handle to the
    // value's pixel.
    if (std::exchange(m_sliderValue, reached) != reached)
        emit sliderMoved(reached);
    if (m_tracking)
        setValue(m_sliderValue);
}

void CSlider::beginPaging(bool towardsTheStart)
{
    m_state = towardsTheStart == isRightToLeft() ? PagingUp : PagingDown;
    // The first page comes at once. It also sets the short interval, so the long first wait has to
    // be started after it.
    repeatTimeout();
    m_repeatTimer.start(kFirstRepeat);
}

void CSlider::repeatTimeout()
{
    m_repeatTimer.setInterval(kLaterRepeats);
    if (m_state == PagingUp)
        addStep();
    else if (m_state == PagingDown)
        subtractStep();
}

void CSlider::resetState()
{
    m_repeatTimer.stop();
    if (m_state == Dragging) {
        // Without tracking this is where a drag takes effect. The state is still Dragging for
        // those who hear of it, and becomes Idle afterwards.
        setValue(m_sliderValue);
        emit sliderReleased();
    }
    m_state = Idle;
    m_dragged = false;
}

void CSlider::wheelEvent(QWheelEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return event->ignore();
    const std::int64_t steps = widgets::takeWheelSteps(*this, *event, std::max(lineStep(), pageStep()));
    if (steps == 0)
        return;

    const auto flipped = [this](int value) {
        return applyFlipedTransformation(value, minValue(), maxValue());
    };
    // The steps are added on the flipped scale. If that mirrors 0 to 99, then 20 becomes 79, ten
    // steps back make 69, and flipping again gives 30. setValue bounds a sum that leaves the
    // range.
    setValue(flipped(widgets::saturate(flipped(value()) + (m_horDir ? steps : -steps))));
    widgets::focusEnclosingPanel(*this);
}

void CSlider::keyPressEvent(QKeyEvent* event)
{
    // Receivers of valueChanged see a key as a drag in tracking_state. Each return restores the
    // former state.
    const QScopedValueRollback busy(m_state, Dragging);
    const bool sloppy = style()->styleHint(QStyle::SH_Slider_SloppyKeyEvents, nullptr, this) != 0;
    // An arrow across the slider gets a step of 0 unless the style is sloppy: the value stays, but
    // the key still counts as handled.
    const int acrossStep = sloppy || !isVertical() ? lineStep() : 0;
    const int uprightStep = sloppy || isVertical() ? lineStep() : 0;

    switch (event->key()) {
    case Qt::Key_Home:
        return setValue(m_horDir ? minValue() : maxValue());
    case Qt::Key_End:
        return setValue(m_horDir ? maxValue() : minValue());
    case Qt::Key_Left:
        return stepBy(-acrossStep);
    case Qt::Key_Right:
        return stepBy(acrossStep);
    case Qt::Key_Up:
        return stepBy(uprightStep);
    case Qt::Key_Down:
        return stepBy(-uprightStep);
    case Qt::Key_PageUp:
        return addPage();
    case Qt::Key_PageDown:
        return subtractPage();
    default:
        return event->ignore();
    }
}
