/*
 * Draws the slider through the style and keeps the handle in step with the value. RangeControl
 * reports changes to valueChange and rangeChange, which turn the value into pixels with
 * positionFromValue and hand them to reallyMoveSlider. Questions to the style go out with one
 * styleOption, so that painting, measuring and finding the handle agree. The geometry methods are
 * virtual and are called as such, so a replaced one takes effect here too.
 */
#include "widgets/slider.h"

#include <QSlider>
#include <QStyleOptionSlider>
#include <QStylePainter>

namespace {

constexpr int kPreferredLength = 84;
constexpr int kTickSpace = 5;

} // namespace

CSlider::CSlider(QWidget* parent, const char* name)
    : CSlider(Qt::Vertical, parent, name)
{}

CSlider::CSlider(Qt::Orientation orientation, QWidget* parent, const char* name)
    : CSlider(0, kDefaultMaximum, kDefaultPageStep, 0, orientation, parent, name)
{}

// The other constructors end here. m_sliderValue reads the bounded value through this, since the
// parameter hides it: 200 in a range of 0 to 99 starts at 99.
CSlider::CSlider(int minValue, int maxValue, int pageStep, int value, Qt::Orientation orientation,
                 QWidget* parent, const char* name)
    : QWidget(parent)
    , RangeControl(minValue, maxValue, pageStep, value)
    , m_orientation(orientation)
    , m_sliderValue(this->value())
{
    setObjectName(name);
    setFocusPolicy(Qt::ClickFocus);

    const QSizePolicy horizontal(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(isVertical() ? horizontal.transposed() : horizontal);
    // QWidget marks a policy as the widget's own when it is set. The mark is cleared for this
    // default, so that setOrientation can tell it from one that a caller chose and may transpose
    // it.
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);

    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_repeatTimer, &QTimer::timeout, this, &CSlider::repeatTimeout);
}

void CSlider::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    if (!testAttribute(Qt::WA_WState_OwnSizePolicy)) {
        setSizePolicy(sizePolicy().transposed());
        setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    }
    m_orientation = orientation;
    // Must follow the new orientation, on which the available space and the mirroring depend.
    rangeChange();
    // The position in pixels may come out the same, and then reallyMoveSlider has not repainted.
    repaintHandle();
}

void CSlider::setTickmarks(TickSetting setting)
{
    m_tickmarks = setting;
    update();
}

void CSlider::setTickInterval(int interval)
{
    m_tickInterval = std::max(interval, 0);
    update();
}

void CSlider::setSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, bool heightForWidth)
{
    QSizePolicy policy(horizontal, vertical);
    policy.setHeightForWidth(heightForWidth);
    setSizePolicy(policy);
}

QStyleOptionSlider CSlider::styleOption() const
{
    QStyleOptionSlider option;
    option.initFrom(this);
    option.state.setFlag(QStyle::State_Horizontal, !isVertical());
    option.direction = Qt::LeftToRight;
    // Mirroring is told by this flag alone. With the real direction as well, a style could mirror
    // the handle twice.
    option.upsideDown = isMirrored();
    option.orientation = m_orientation;
    option.minimum = minValue();
    option.maximum = maxValue();
    // During a drag without tracking this differs from the value below, and the handle is drawn
    // where the pointer took it.
    option.sliderPosition = m_sliderValue;
    option.sliderValue = value();
    option.singleStep = lineStep();
    option.pageStep = pageStep();
    option.tickPosition = static_cast<QSlider::TickPosition>(m_tickmarks);
    option.tickInterval = m_tickInterval;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.subControls.setFlag(QStyle::SC_SliderTickmarks, m_tickmarks != NoMarks);
    option.activeSubControls = m_state == Dragging ? QStyle::SC_SliderHandle : QStyle::SC_None;
    return option;
}

QRect CSlider::sliderRect() const
{
    const QStyleOptionSlider option = styleOption();
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

int CSlider::styleMetric(QStyle::PixelMetric metric) const
{
    const QStyleOptionSlider option = styleOption();
    return style()->pixelMetric(metric, &option, this);
}

int CSlider::getSlideLength() const
{
    return styleMetric(QStyle::PM_SliderLength);
}

int CSlider::getSlideThickness() const
{
    return styleMetric(QStyle::PM_SliderThickness);
}

int CSlider::available() const
{
    return styleMetric(QStyle::PM_SliderSpaceAvailable);
}

int CSlider::positionFromValue(int value) const
{
    // A value beyond an end lands on that end. With 0 to 99 over 198 pixels, 20 lies at 40, or at
    // 158 when mirrored.
    return QStyle::sliderPositionFromValue(minValue(), maxValue(), bound(value), available(), isMirrored());
}

int CSlider::valueFromPosition(int position) const
{
    return QStyle::sliderValueFromPosition(minValue(), maxValue(), position, available(), isMirrored());
}

QSize CSlider::sizeHint() const
{
    ensurePolished();
    const int ticks =
        ((m_tickmarks & Above) != 0 ? kTickSpace : 0) + ((m_tickmarks & Below) != 0 ? kTickSpace : 0);
    // Measured as if vertical and transposed later: a thickness of 20 with marks on both sides
    // gives 30 by 84, or 84 by 30 when horizontal.
    const QSize upright(getSlideThickness() + ticks, kPreferredLength);
    const QStyleOptionSlider option = styleOption();
    return style()->sizeFromContents(QStyle::CT_Slider, &option,
                                     isVertical() ? upright : upright.transposed(), this);
}

QSize CSlider::minimumSizeHint() const
{
    QSize size = sizeHint();
    (isVertical() ? size.rheight() : size.rwidth()) = getSlideLength();
    return size;
}

void CSlider::valueChange()
{
    // In a drag moveSlider has already stored the new value, so the handle stays under the pointer
    // and is not pulled to the value's own pixel. The signal goes out in either case.
    if (m_sliderValue != value()) {
        m_sliderValue = value();
        reallyMoveSlider(positionFromValue(value()));
    }
    emit valueChanged(value());
}

void CSlider::rangeChange()
{
    reallyMoveSlider(positionFromValue(value()));
}

void CSlider::reallyMoveSlider(int position)
{
    // Stored before the repaint, so that an override of repaintHandle finds the new place in
    // sliderStart.
    if (std::exchange(m_position, position) != position)
        repaintHandle();
}

void CSlider::resizeEvent(QResizeEvent*)
{
    // The value is unchanged, but its pixel depends on the length.
    rangeChange();
}

void CSlider::paintEvent(QPaintEvent*)
{
    QStylePainter(this).drawComplexControl(QStyle::CC_Slider, styleOption());
}
