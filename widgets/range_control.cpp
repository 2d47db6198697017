/*
 * Keeps a value inside a range and calls the hooks only for a real change, once the fields hold
 * their new state. The setters of a single end both finish in setRange.
 */
#include "widgets/range_control.h"

#include "widgets/saturate.h"

#include <utility>

namespace {

int magnitude(std::int64_t step)
{
    // Taken in 64 bits, as the smallest int has no positive twin: -2147483648 becomes 2147483648
    // and saturates to 2147483647.
    return widgets::saturate(std::abs(step));
}

} // namespace

RangeControl::RangeControl(int minimum, int maximum, int pageStep, int value)
    : m_minimum(minimum)
    , m_maximum(std::max(minimum, maximum))
    , m_pageStep(magnitude(pageStep))
    , m_value(bound(value))
{}

RangeControl::~RangeControl() = default;

int RangeControl::bound(std::int64_t value) const
{
    return std::clamp(widgets::saturate(value), m_minimum, m_maximum);
}

void RangeControl::setValue(int value)
{
    const int before = std::exchange(m_value, bound(value));
    if (m_value != before)
        valueChange();
}

void RangeControl::setMinValue(int minimum)
{
    setRange(minimum, m_maximum);
}

void RangeControl::setMaxValue(int maximum)
{
    // Lowers the minimum first, or setRange would raise the maximum instead: 10 to 20 with a new
    // maximum of 5 becomes 5 to 5.
    setRange(std::min(m_minimum, maximum), maximum);
}

void RangeControl::setRange(int minimum, int maximum)
{
    maximum = std::max(minimum, maximum);
    if (minimum == m_minimum && maximum == m_maximum)
        return;

    m_minimum = minimum;
    m_maximum = maximum;
    const int before = std::exchange(m_value, bound(m_value));
    rangeChange();
    if (m_value != before)
        valueChange();
}

void RangeControl::setLineStep(int step)
{
    m_lineStep = magnitude(step);
}

void RangeControl::setPageStep(int step)
{
    m_pageStep = magnitude(step);
}
