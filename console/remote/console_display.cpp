/*
 * Sends the window's two lines and lays temporary displays over them. A temporary display ends in
 * startCountdown, which marks a redraw as pending; countDown reports the end of the time and
 * takePendingRedraw hands the mark over, so that redraw is left to the caller. m_faderPageShown
 * and the text widths kept in m_layout describe what is on the display now, and redrawWindow
 * resets both once it has drawn a window.
 */
#include "console/remote/console_display.h"

#include "console/description/indexing.h"

ConsoleDisplay::ConsoleDisplay(const ConsoleTemplate& layout, const WindowTrees& trees,
                               const ChannelStrips& strips, const MotorFaders& faders,
                               const ConsoleOutput& output, ConsoleParameters& parameters)
    : m_template(layout)
    , m_trees(trees)
    , m_strips(strips)
    , m_faders(faders)
    , m_output(output)
    , m_parameters(parameters)
    , m_layout(layout.lcdFields)
    , m_painter(layout, m_layout, strips, parameters)
{}

const WINDOW_INFO* ConsoleDisplay::currentWindow() const
{
    return elementAt(m_template.windows, m_trees.currentWindow());
}

bool ConsoleDisplay::showWindow(int window)
{
    const WINDOW_INFO* found = elementAt(m_template.windows, window);
    const auto lines = found ? m_painter.linesOf(*found) : std::nullopt;
    return lines && showLine(LcdLine::First, lines->first.text())
           && showLine(LcdLine::Second, lines->second.text());
}

void ConsoleDisplay::redrawWindow()
{
    if (const int window = m_trees.currentWindow(); window != kNone) {
        showWindow(window);
        forgetTemporaryDisplay();
    }
}

void ConsoleDisplay::toggleDisplayMode()
{
    m_painter.toggleDisplayMode();
    redrawWindow();
}

void ConsoleDisplay::leaveFaderPage()
{
    if (m_faderPageShown)
        redrawWindow();
}

void ConsoleDisplay::forgetTemporaryDisplay()
{
    m_faderPageShown = false;
    m_layout.clearLcdFieldSpans();
}

bool ConsoleDisplay::showValueLine()
{
    const WINDOW_INFO* window = currentWindow();
    const auto line = window ? m_painter.valueLineOf(*window) : std::nullopt;
    if (!line || !showLine(LcdLine::Second, line->text()))
        return false;
    startCountdown();
    return true;
}

void ConsoleDisplay::showFader(int part)
{
    if (m_faderPageShown)
        showFaderValue(part);
    else
        showFaderPage();
}

void ConsoleDisplay::showFaderPage()
{
    Bytes values;
    for (int strip = 0; strip < kStripCount; ++strip) {
        // Each result replaces the one before and the last alone is sent, so the whole line has to
        // build up in m_layout, started by the first strip.
        values = m_layout.buildLcdLine(strip, LcdLine::Second, strip == 0,
                                       QString::number(m_faders.valueOf(m_strips.partOn(strip))));
        // Leaves before anything is sent, with m_faderPageShown still false, so the next fader
        // change tries the page again.
        if (values.empty())
            return;
    }
    showLine(LcdLine::First, "FADER");
    m_output.send(values);
    startCountdown();
    m_faderPageShown = true;
}

void ConsoleDisplay::showFaderValue(int part)
{
    if (const auto strip = m_strips.stripOf(part)) {
        // The padding wipes the rest of a longer number: after 100, a bare 9 would leave 900
        // standing.
        const QString text = QString::number(m_faders.valueOf(part)).leftJustified(DisplayLayout::kFieldText);
        m_output.send(m_layout.buildLcdField(*strip, LcdLine::Second, text));
    }
    // A part of another bank draws nothing here, yet keeps the page up for a further display time.
    startCountdown();
}

void ConsoleDisplay::showElement(const PARAM_STR_INFO& element, const PARAM_REF& ref, const QString& text)
{
    const Bytes message =
        ref.valid ? m_layout.buildLcdText(element.field, LcdLine::Second,
                                          m_painter.styledText(element, ref.value, text), element.width)
                  : m_layout.buildLcdField(element.field, LcdLine::Second, m_painter.filling(element));
    if (message.empty())
        return;
    m_output.send(message);
    startCountdown();
    // The element now covers part of the fader page, so the next fader change has to draw the
    // whole page.
    m_faderPageShown = false;
}

void ConsoleDisplay::showElementValue(const PARAM_STR_INFO& element)
{
    PARAM_REF ref = m_parameters.reference(element);
    QString text;
    if (m_parameters.readParamValue(ref, text, TextLength::Long))
        showElement(element, ref, text);
}

bool ConsoleDisplay::countDown()
{
    // True on one tick alone: 2 goes to 1, then to 0 with true, and the test for > 0 keeps it
    // there.
    return m_ticksLeft > 0 && --m_ticksLeft == 0;
}

bool ConsoleDisplay::showLine(LcdLine line, const QString& text)
{
    const Bytes message = m_layout.buildLcdLine(0, line, true, text);
    m_output.send(message);
    return !message.empty();
}

void ConsoleDisplay::startCountdown()
{
    m_redrawPending = true;
    // 1550 ms make 15 ticks; 50 ms make 0, raised to 1, because countDown never reports an end
    // from 0. A new call starts the time afresh.
    m_ticksLeft = std::max(static_cast<int>(std::chrono::milliseconds(m_template.displayTime) / kTick), 1);
}
