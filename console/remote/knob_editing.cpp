/*
 * Turns an encoder's turn or push into one parameter edit. The control's number is looked up in
 * the template, which gives a knob index, and the first fitting element of the current window with
 * that index is edited. The edit takes a fresh reference from the parameters, reads the present
 * value where the new one depends on it, writes, and hands the result to the display. Nothing is
 * remembered between calls, so the window current at that moment decides what a knob does.
 */
#include "console/remote/knob_editing.h"

namespace {

constexpr int kShiftFactor = 10;

// Touches the bits of the mask alone: value 5 with mask 2 becomes 7 when on and stays 5 when off.
int withMask(int value, int mask, bool on)
{
    return on ? value | mask : value & ~mask;
}

// One set bit is enough: with mask 6 a value of 2 counts as on.
bool hasMask(int value, int mask)
{
    return (value & mask) != 0;
}

} // namespace

KnobEditing::KnobEditing(const ConsoleTemplate& layout, const ConsoleKeys& keys,
                         ConsoleParameters& parameters, ConsoleDisplay& display)
    : m_template(layout)
    , m_keys(keys)
    , m_parameters(parameters)
    , m_display(display)
{}

void KnobEditing::turnKnob(int encoderId, int steps)
{
    // Happens before the window is asked for, and even for an encoder that the template does not
    // list. A push does this only once it has found both a knob and a window.
    m_display.leaveFaderPage();
    const int knob = findKnobCombination(encoderId, &KNOB_COMB_INFO::second);
    const int step = m_keys.isHeld(ConsoleKey::Shift) ? steps * kShiftFactor : steps;

    const WINDOW_INFO* window = m_display.currentWindow();
    if (window && window->partFormat)
        turnPartWindowKnob(knob, step, *window->partFormat);
    else if (window && window->commonFormat)
        turnCommonWindowKnob(knob, step, *window->commonFormat);
}

void KnobEditing::pushKnob(int key)
{
    const int knob = findKnobCombination(key, &KNOB_COMB_INFO::first);
    const WINDOW_INFO* window = m_display.currentWindow();
    if (knob == kNone || !window)
        return;
    m_display.leaveFaderPage();

    const bool reset = m_keys.isHeld(ConsoleKey::Shift);
    // A part format takes precedence: the common format is looked at only when the window has no
    // part format.
    if (const auto& part = window->partFormat)
        reset ? resetPartWindowKnob(knob, *part) : togglePartWindowKnob(knob, *part);
    else if (const auto& common = window->commonFormat)
        reset ? resetCommonWindowKnob(knob, *common) : toggleCommonWindowKnob(knob, *common);
}

int KnobEditing::findKnobCombination(int value, int KNOB_COMB_INFO::*which) const
{
    // The position in the template's list is the knob index that the elements carry. If a number
    // is listed twice, the first entry wins.
    const auto found = std::ranges::find(m_template.knobs, value, which);
    return found == m_template.knobs.end() ? kNone : static_cast<int>(found - m_template.knobs.begin());
}

bool KnobEditing::turnPartWindowKnob(int knob, int step, const PART_WINDOW_FORMAT& format)
{
    return turnFirst(m_display.painter().elementsOf(format), knob, step);
}

bool KnobEditing::turnCommonWindowKnob(int knob, int step, const COMMON_WINDOW_FORMAT& format)
{
    return turnFirst(WindowPainter::elementsOf(format), knob, step);
}

bool KnobEditing::resetPartWindowKnob(int knob, const PART_WINDOW_FORMAT& format)
{
    return resetFirst(m_display.painter().elementsOf(format), knob);
}

bool KnobEditing::resetCommonWindowKnob(int knob, const COMMON_WINDOW_FORMAT& format)
{
    return resetFirst(WindowPainter::elementsOf(format), knob);
}

bool KnobEditing::togglePartWindowKnob(int knob, const PART_WINDOW_FORMAT& format)
{
    return toggleFirst(m_display.painter().elementsOf(format), knob);
}

bool KnobEditing::toggleCommonWindowKnob(int knob, const COMMON_WINDOW_FORMAT& format)
{
    return toggleFirst(WindowPainter::elementsOf(format), knob);
}

bool KnobEditing::turnFirst(const Elements& elements, int knob, int step)
{
    const auto found = std::ranges::find(elements, knob, &PARAM_STR_INFO::knob);
    // An unmatched encoder arrives here as `kNone` and must not be compared with the elements' own
    // knob numbers as if it were one. The reset and toggle searches need no such test, because
    // `pushKnob` has already turned that case away.
    if (knob == kNone || found == elements.end())
        return false;
    turnElement(**found, step);
    return true;
}

bool KnobEditing::resetFirst(const Elements& elements, int knob)
{
    const auto found = std::ranges::find(elements, knob, &PARAM_STR_INFO::knob);
    if (found == elements.end())
        return false;
    resetElement(**found);
    return true;
}

bool KnobEditing::toggleFirst(const Elements& elements, int knob)
{
    // A turn takes the knob's first element whatever it is, but a push passes over those that do
    // not toggle, so the two can act on different elements of one knob.
    const auto found = std::ranges::find_if(elements, [&](const PARAM_STR_INFO* element) {
        return element->knob == knob && element->pushToggles;
    });
    if (found == elements.end())
        return false;
    toggleElement(**found);
    return true;
}

void KnobEditing::turnElement(const PARAM_STR_INFO& element, int step)
{
    PARAM_REF ref = m_parameters.reference(element);
    QString text;
    const auto mask = m_display.painter().maskOf(element);
    if (mask) {
        if (!m_parameters.readParamValue(ref, text, TextLength::Short))
            return;
        // Only the direction counts for a masked element, and zero steps count as up. With value 5
        // and mask 2, a step of 3 gives 7, while a step of -3 leaves 5.
        if (const bool up = step >= 0; up != hasMask(ref.value, *mask))
            ref.value = withMask(ref.value, *mask, up);
    } else {
        // Here the value carries the distance and not the target, which is right only together
        // with the relative mode chosen below.
        ref.value = step;
    }

    if (m_parameters.writeParamValue(ref, text, TextLength::Long,
                                     mask ? WriteMode::Absolute : WriteMode::Relative))
        m_display.showElement(element, ref, text);
}

void KnobEditing::resetElement(const PARAM_STR_INFO& element)
{
    PARAM_REF ref = m_parameters.reference(element);
    QString text;
    const bool whole = element.bitMask == kNone;
    if (!whole) {
        // The other bits of the parameter belong to something else, so only the masked ones may go
        // back to the default. With a current value of 13, a default of 2 and mask 2, the result
        // is 15.
        PARAM_REF initial = ref;
        if (!m_parameters.readParamValue(initial, text, TextLength::Short,
                                         ConsoleParameters::ReadMode::Default)
            || !m_parameters.readParamValue(ref, text, TextLength::Short))
            return;
        if (const auto mask = m_display.painter().maskOf(element))
            ref.value = withMask(ref.value, *mask, hasMask(initial.value, *mask));
    }

    m_parameters.writeParamValue(ref, text, TextLength::Long, whole ? WriteMode::Reset : WriteMode::Absolute);
    m_display.showElement(element, ref, text);
}

void KnobEditing::toggleElement(const PARAM_STR_INFO& element)
{
    PARAM_REF ref = m_parameters.reference(element);
    QString text;
    if (!m_parameters.readParamValue(ref, text, TextLength::Short))
        return;

    // Without a mask the whole value is the switch: 5 becomes 0, and the next push makes it 1.
    if (element.bitMask == kNone)
        ref.value = int{ref.value == 0};
    else if (const auto mask = m_display.painter().maskOf(element))
        ref.value = withMask(ref.value, *mask, !hasMask(ref.value, *mask));

    if (m_parameters.writeParamValue(ref, text, TextLength::Short, WriteMode::Absolute))
        m_display.showElement(element, ref, text);
}
