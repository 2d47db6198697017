#pragma once

#include "tests/support/desktop.h"
#include "tests/system/staged_host.h"

#include <source_location>

namespace test {

/// A musician in front of the staged host, with a window manager, a mouse and a keyboard. Places count from
/// the corner of the host's window. A step that shows no result in time throws.
class Desk {
public:
    static constexpr const char* kHostTitle = "Marlo Quillon";
    static constexpr const char* kPresetDialog = "Receive Preset Voices";
    /// In the preset dialog.
    static constexpr QPoint kPresetStartButton{152, 213};
    static constexpr QPoint kPresetCloseButton{252, 28};

    static constexpr QPoint kFileMenu{20, 8};
    static constexpr QPoint kSetupMenu{62, 8};
    static constexpr QPoint kWindowsMenu{120, 8};

    /// The treble knob of a part's strip, with the mixer in the corner of the workspace. In Qt's pixels.
    static constexpr QPoint mixerHighKnob(int part)
    {
        return kMixerHighKnobOfPart1 + QPoint((part - 1) * kMixerStripPitch, 0);
    }

    StagedHost& host() { return m_host; }
    const Screen& screen() const { return m_screen; }

    void start(const std::vector<std::string>& arguments = {});

    // Each works the preset dialog, which must be on its way, to its end.
    void declinePresets() const;
    void receivePresets();

    QPoint onScreen(QPoint place) const;
    Bytes look(const QRect& area) const;

    void click(QPoint place) const;
    /// At a place of the screen, such as one in a dialog.
    void clickOnScreen(QPoint place) const;
    void drag(QPoint from, QPoint to) const;

    /// Opens a menu and presses the keys in it.
    void choose(QPoint menu, const std::string& keys) const;

    /// Waits for the file dialog and answers it.
    void nameFile(const std::string& dialogTitle, const std::filesystem::path& file) const;

    /// Does something, and waits until the area looks different.
    void watchChange(const QRect& area, const std::function<void()>& action,
                     std::source_location caller = std::source_location::current()) const;

    void awaitFocus(const std::string& title) const;
    static void await(const std::string& what, const std::function<bool()>& condition);

private:
    // Measured at scale 1 in the Fusion style.
    static constexpr QPoint kMixerHighKnobOfPart1{31, 183};
    static constexpr int kMixerStripPitch = 46;

    WindowManager m_manager;
    Screen m_screen;
    StagedHost m_host;
};

} // namespace test
