#pragma once

#include "console/remote/motor_faders.h"
#include "console/remote/window_painter.h"
#include "console/remote/window_trees.h"

#include <chrono>

/// What the display shows: the current window, or for the template's display time something more urgent. All
/// such temporary displays share one countdown, so a burst of changes ends in one redraw.
class ConsoleDisplay {
public:
    static constexpr std::chrono::milliseconds kTick{100};

    ConsoleDisplay(const ConsoleTemplate& layout, const WindowTrees& trees, const ChannelStrips& strips,
                   const MotorFaders& faders, const ConsoleOutput& output, ConsoleParameters& parameters);

    const WindowPainter& painter() const { return m_painter; }

    /// Null when the route leads to no window.
    const WINDOW_INFO* currentWindow() const;

    /// False, with nothing sent, for a window that is absent or has no format.
    bool showWindow(int window);
    void redrawWindow();
    void toggleDisplayMode();

    bool faderPageShown() const { return m_faderPageShown; }
    void leaveFaderPage();

    /// Forgets that the fader page is up and how wide the latest texts were.
    void forgetTemporaryDisplay();

    // Temporary displays.

    bool showValueLine();

    /// The fader page; while that is up, only this part's value on it.
    void showFader(int part);

    /// One element on the second line, as the reference and the text give it.
    void showElement(const PARAM_STR_INFO& element, const PARAM_REF& ref, const QString& text);
    void showElementValue(const PARAM_STR_INFO& element);

    /// Counts one tick. True when the display time has run out with it.
    bool countDown();

    /// Whether a temporary display has come up since the call before.
    bool takePendingRedraw() { return std::exchange(m_redrawPending, false); }

private:
    void showFaderPage();
    void showFaderValue(int part);
    bool showLine(LcdLine line, const QString& text);
    void startCountdown();

    const ConsoleTemplate& m_template;
    const WindowTrees& m_trees;
    const ChannelStrips& m_strips;
    const MotorFaders& m_faders;
    const ConsoleOutput& m_output;
    ConsoleParameters& m_parameters;
    DisplayLayout m_layout;
    WindowPainter m_painter;
    bool m_faderPageShown = false;
    bool m_redrawPending = false;
    int m_ticksLeft = 0;
};
