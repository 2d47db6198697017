#pragma once

#include "console/remote/channel_strips.h"
#include "console/remote/console_parameters.h"
#include "console/remote/display_layout.h"

/// Composes the texts and lines that show a window. Sends nothing.
class WindowPainter {
public:
    struct Lines {
        LineImage first;
        LineImage second;
    };

    WindowPainter(const ConsoleTemplate& layout, const DisplayLayout& fields, const ChannelStrips& strips,
                  ConsoleParameters& parameters);

    /// The name mode shows what the knobs are in place of their values.
    void toggleDisplayMode() { m_nameMode = !m_nameMode; }

    /// The elements that count in the present bank and display mode.
    std::vector<const PARAM_STR_INFO*> elementsOf(const PART_WINDOW_FORMAT& format) const;
    static std::vector<const PARAM_STR_INFO*> elementsOf(const COMMON_WINDOW_FORMAT& format);

    /// Nothing for a window without a format.
    std::optional<Lines> linesOf(const WINDOW_INFO& window) const;

    /// The second line of the value mode, whichever mode is on.
    std::optional<LineImage> valueLineOf(const WINDOW_INFO& window) const;

    /// Nothing when the element has no mask, or names one that does not exist.
    std::optional<int> maskOf(const PARAM_STR_INFO& element) const;

    /// What the element's mask and style make of a value and its text.
    QString styledText(const PARAM_STR_INFO& element, int value, const QString& text) const;

    /// Fills an element that has no value.
    QString filling(const PARAM_STR_INFO& element) const;

private:
    void putLabelText(LineImage& line, const COMMON_WINDOW_FORMAT& format) const;
    void putParamName(LineImage& line, const PARAM_STR_INFO& element) const;
    void putPartElementValue(LineImage& line, const VARIA_STR_INFO& element) const;
    void putCommonElementValue(LineImage& line, const PARAM_STR_INFO& element) const;
    void putArea(LineImage& line, LcdLine columns, const PARAM_STR_INFO& element, const QString& text) const;
    QString valueText(const PARAM_STR_INFO& element, TextLength length) const;

    const ConsoleTemplate& m_template;
    const DisplayLayout& m_fields;
    const ChannelStrips& m_strips;
    ConsoleParameters& m_parameters;
    bool m_nameMode = false;
};
