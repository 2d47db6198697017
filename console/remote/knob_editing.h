#pragma once

#include "console/remote/console_display.h"

/// What turning and pushing an encoder does to the elements of the window shown.
class KnobEditing {
public:
    KnobEditing(const ConsoleTemplate& layout, const ConsoleKeys& keys, ConsoleParameters& parameters,
                ConsoleDisplay& display);

    /// Negative steps go down. The shift key makes them ten times as large.
    void turnKnob(int encoderId, int steps);

    /// Toggles, or with the shift key restores the default.
    void pushKnob(int key);

private:
    using Elements = std::vector<const PARAM_STR_INFO*>;

    /// `kNone` when no knob has that push key (`first`) or encoder (`second`).
    int findKnobCombination(int value, int KNOB_COMB_INFO::*which) const;

    // Each acts on the first fitting element of the knob, and answers whether there is one.

    bool turnPartWindowKnob(int knob, int step, const PART_WINDOW_FORMAT& format);
    bool turnCommonWindowKnob(int knob, int step, const COMMON_WINDOW_FORMAT& format);
    bool resetPartWindowKnob(int knob, const PART_WINDOW_FORMAT& format);
    bool resetCommonWindowKnob(int knob, const COMMON_WINDOW_FORMAT& format);
    bool togglePartWindowKnob(int knob, const PART_WINDOW_FORMAT& format);
    bool toggleCommonWindowKnob(int knob, const COMMON_WINDOW_FORMAT& format);

    bool turnFirst(const Elements& elements, int knob, int step);
    bool resetFirst(const Elements& elements, int knob);
    bool toggleFirst(const Elements& elements, int knob);

    void turnElement(const PARAM_STR_INFO& element, int step);
    void resetElement(const PARAM_STR_INFO& element);
    void toggleElement(const PARAM_STR_INFO& element);

    const ConsoleTemplate& m_template;
    const ConsoleKeys& m_keys;
    ConsoleParameters& m_parameters;
    ConsoleDisplay& m_display;
};
