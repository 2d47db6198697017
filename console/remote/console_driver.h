#pragma once

#include "console/description/param_write.h"
#include "console/remote/console_input.h"

/// A console whose template has loaded: owns the pieces that work it, and knows whether remote control is on.
///
/// [under the map's lock] That goes for every piece too.
class ConsoleDriver {
public:
    /// Three times `kNone` in a request says that the console has made an edit.
    ConsoleDriver(CPrmCtrl& map, ConsoleTemplate layout, const ConsoleNavigation::WindowRequest& request);
    ConsoleDriver(const ConsoleDriver&) = delete;
    ConsoleDriver& operator=(const ConsoleDriver&) = delete;

    /// Draws the console, unless the host has given it to another program.
    void start();

    /// Tells the console that this driver no longer serves it.
    void signOff();

    void setVoiceBanks(const CVoiceBanks* banks) { m_parameters.setVoiceBanks(banks); }
    ChannelStrips& strips() { return m_strips; }

    std::optional<Address> receiveMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                       bool fromConsole);
    void parameterChanged(const ParameterChange& change);
    void update(unsigned flags);

    /// Every `ConsoleDisplay::kTick`.
    void tick();
    void runPendingRefresh();

private:
    bool hostAllowsRemote() const;
    void filterRemoteKeys(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    void setActive(bool active);
    void activate();

    void refreshAll();
    void refreshSome(unsigned flags);
    void refreshFaders();
    void enterWindow();
    void refreshValues();

    bool faderParamChanged(const ParameterChange& change);
    bool windowParamChanged(const Address& changed);
    void commonWindowParamChanged(const COMMON_WINDOW_FORMAT& format, const Address& changed);
    void partWindowParamChanged(const PART_WINDOW_FORMAT& format, const Address& changed);

    const CPrmCtrl& m_map;
    const ConsoleTemplate m_template;
    ConsoleKeys m_keys;
    ConsoleOutput m_output;
    ConsoleParameters m_parameters;
    WindowTrees m_trees;
    ChannelStrips m_strips;
    MotorFaders m_faders;
    ConsoleDisplay m_display;
    KnobEditing m_knobs;
    ConsoleNavigation m_navigation;
    ConsoleInput m_input;
    bool m_active = false;
    bool m_consoleDrawn = false;
};
