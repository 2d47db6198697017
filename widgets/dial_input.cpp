/*
 * Turns keys, wheel and mouse into calls of setValue(), which clamps to the range and leads on to
 * sliderChange(). A press records where the trace starts, and the first move begins the drag. From
 * then on a move either turns the value with the pointer's angle or, in vertical mode, adds the
 * way travelled since the last event.
 */
#include "widgets/dial.h"
#include "widgets/focus.h"
#include "widgets/saturate.h"
#include "widgets/wheel.h"

#include <QKeyEvent>

using widgets::RotaryTrace;
using widgets::saturate;

namespace {

constexpr double kSweep = RotaryTrace::kSweepDegrees;

/// In vertical mode no range needs a longer drag than this.
constexpr int kPixelsPerRange = 128;

constexpr int kTenthsPerSecond = 10;

/// The number of samples that lies `steps` tenths of a second from the tenth nearest to `samples`.
int steppedByTenths(std::int64_t samples, int steps, std::int64_t sampleRate)
{
    constexpr int kMillisecondsPerTenth = 100;
    // At 48000 samples a second, 50000 samples are 1041 ms, nearest to 10 tenths; one step up
    // gives 11 * 48000 / 10 = 52800.
    const std::int64_t milliseconds = samples * kMillisecondsPerTenth * kTenthsPerSecond / sampleRate;
    const std::int64_t tenths = (milliseconds + kMillisecondsPerTenth / 2) / kMillisecondsPerTenth;
    return saturate((tenths + steps) * sampleRate / kTenthsPerSecond);
}

bool holdsLeftButton(const QMouseEvent& event)
{
    // A move event names no button in button(), and it is a move that begins the drag, so the held
    // buttons are asked.
    return event.buttons().testFlag(Qt::LeftButton);
}

} // namespace

void CDial::stepBy(int steps)
{
    // While no sample rate is known, a step in the sample table does nothing, which also keeps
    // zero out of the division.
    if (m_tableId != kSampleTimeTable)
        setValue(saturate(std::int64_t{value()} + steps));
    else if (const int sampleRate = memAPI() ? memAPI()->MAPI_sampleRate() : 0; sampleRate > 0)
        setValue(steppedByTenths(value(), steps, sampleRate));
}

void CDial::keyPressEvent(QKeyEvent* event)
{
    // These keys do not reach the base class, whose steps know nothing of the sample table.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return subtractLine();
    case Qt::Key_Right:
    case Qt::Key_Up:
        return addLine();
    case Qt::Key_PageUp:
        return addPage();
    case Qt::Key_PageDown:
        return subtractPage();
    default:
        return QDial::keyPressEvent(event);
    }
}

void CDial::wheelEvent(QWheelEvent* event)
{
    if (!rect().contains(event->position().toPoint()))
        return event->ignore();
    setValue(saturate(value() + widgets::takeWheelSteps(*this, *event)));
    widgets::focusEnclosingPanel(*this);
}

void CDial::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;

    // The last press may never have had its release.
    m_pressPending = m_dragging = false;
    if (event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier))
        return;

    // The middle of the sweep is angle 0: in a range of 0 to 100, the value 25 starts at -kSweep /
    // 4. An empty range counts as its minimum.
    const double share =
        span() > 0 ? (static_cast<double>(value()) - minimum()) / static_cast<double>(span()) : 0;
    m_trace.start(mapToGlobal(QPoint(width() / 2, height() / 2)), Radian(share * kSweep - kSweep / 2),
                  event->globalPosition().toPoint());
    m_pressPending = true;
    emit dialPressed();
}

void CDial::mouseMoveEvent(QMouseEvent* event)
{
    // The same event goes on as the first move. In vertical mode its way is zero, as the press
    // point has just been set to its position.
    if (std::exchange(m_pressPending, false))
        mousePressEventInternal(event);
    mouseMoveEventInternal(event);
}

void CDial::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left)
        m_dragging = false;
    if (std::exchange(m_pressPending, false) || left)
        emit dialReleased();
}

void CDial::mousePressEventInternal(QMouseEvent* event)
{
    if (!holdsLeftButton(*event))
        return;

    m_dragging = true;
    m_pressPoint = event->position().toPoint();
    if (!verticalMode())
        turnTo(event->globalPosition().toPoint());
    emit dialPressed();
}

void CDial::mouseMoveEventInternal(QMouseEvent* event)
{
    if (!m_dragging || !holdsLeftButton(*event))
        return;

    const QPoint pointer = event->position().toPoint();
    // The press point moves along, so each step is relative to the last event, and turning back at
    // the end of the range acts at once.
    const QPoint way = pointer - std::exchange(m_pressPoint, pointer);
    if (verticalMode()) {
        // Screen y grows downwards, so up and right both count as plus. With a span of 1000, 10
        // pixels add 1000 * 10 / 128 = 78; up to a span of 128, a pixel is one value.
        const std::int64_t pixels = way.x() - way.y();
        setValue(saturate(value() + (span() > kPixelsPerRange ? span() * pixels / kPixelsPerRange : pixels)));
    } else {
        turnTo(event->globalPosition().toPoint());
    }
    emit dialMoved(value());
}

void CDial::mouseReleaseEventInternal(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPending = false;
    emit dialReleased();
}

void CDial::turnTo(const QPoint& globalPointer)
{
    m_trace.follow(globalPointer);
    // Reverses the formula in mousePressEvent(): in a range of 0 to 100, angle 0 gives 50.
    setValue(
        saturate(minimum() + std::round(static_cast<double>(span()) * (GetAngle() + kSweep / 2) / kSweep)));
}

double CDial::CalcVectorAngle(double x1, double y1, double x2, double y2)
{
    return RotaryTrace::angleBetween({x1, y1}, {x2, y2});
}

bool CDial::CalcAngle(double x, double y, double& angle) const
{
    const auto found = m_trace.angleOf({x, y});
    // If no angle is found, the caller's variable keeps what it held.
    angle = found.value_or(angle);
    return found.has_value();
}
