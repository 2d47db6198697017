#pragma once

#include "widgets/export.h"

#include <cstdint>

/// Mix-in of a widget whose value stays within a range and moves by lines and pages.
class KVWIDGETS_EXPORT RangeControl {
public:
    int value() const { return m_value; }
    void setValue(int value);

    int minValue() const { return m_minimum; }
    int maxValue() const { return m_maximum; }

    /// The other end gives way when the two would cross.
    void setMinValue(int minimum);
    void setMaxValue(int maximum);
    void setRange(int minimum, int maximum);

    /// The sign of a step is dropped.
    int lineStep() const { return m_lineStep; }
    int pageStep() const { return m_pageStep; }
    void setLineStep(int step);
    void setPageStep(int step);

    void addLine() { stepBy(m_lineStep); }
    void subtractLine() { stepBy(-m_lineStep); }
    void addPage() { stepBy(m_pageStep); }
    void subtractPage() { stepBy(-m_pageStep); }

protected:
    static constexpr int kDefaultMaximum = 99;
    static constexpr int kDefaultPageStep = 10;

    RangeControl() = default;
    RangeControl(int minimum, int maximum, int pageStep, int value);
    virtual ~RangeControl();

    int bound(std::int64_t value) const;
    std::int64_t span() const { return std::int64_t{m_maximum} - m_minimum; }
    void stepBy(std::int64_t distance) { setValue(bound(m_value + distance)); }

    /// Called after each change. A range that cuts the value is reported first.
    virtual void valueChange() = 0;
    virtual void rangeChange() {}

private:
    int m_minimum = 0;
    int m_maximum = kDefaultMaximum;
    int m_lineStep = 1;
    int m_pageStep = kDefaultPageStep;
    int m_value = 0;
};
