/*
 * Keeps an inclusive range, clips values to it and steps by one inside it. Connecting reads the
 * range from the memory API, unless a fixed one was set before. A step at either end, or without a
 * known value, does nothing.
 */
#include "memapi/value_range_proxy.h"

#include <algorithm>

CValueRangeProxy::CValueRangeProxy(QObject* parent, const char* name)
    : CSimpleNotifier(parent, name)
{}

CValueRangeProxy::~CValueRangeProxy()
{
    detachFromMemAPI();
}

// The maximum is applied last, so it wins: with the range 0 to -1, 5 becomes -1.
int CValueRangeProxy::clipWithinRange(int value) const
{
    // Not std::clamp: an empty range has its maximum below its minimum.
    return std::min(std::max(value, m_minimum), m_maximum);
}

void CValueRangeProxy::connectMemAPI()
{
    CSimpleNotifier::connectMemAPI();
    if (const IMemAPI* api = readyMemAPI(); api && !m_rangeFixed) {
        m_minimum = api->MAPI_minValue(a, b, 0);
        m_maximum = api->MAPI_maxValue(a, b, 0);
    }
}

void CValueRangeProxy::incValue()
{
    if (const auto value = valueToStepFrom(); value && *value < m_maximum)
        setValue(*value + 1);
}

void CValueRangeProxy::decValue()
{
    if (const auto value = valueToStepFrom(); value && *value > m_minimum)
        setValue(*value - 1);
}

void CValueRangeProxy::setRange(int lowest, int end)
{
    m_minimum = lowest;
    // Stored inclusively: `setRange(0, 128)` allows 0 to 127.
    m_maximum = end - 1;
    m_rangeFixed = true;
}

std::optional<int> CValueRangeProxy::valueToStepFrom() const
{
    // Reads the value only when none is stored yet.
    const int value = storedValue() == kNoValue ? getValue() : storedValue();
    return value == kNoValue ? std::nullopt : std::optional(value);
}
