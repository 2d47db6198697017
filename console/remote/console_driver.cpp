/*
 * Routes MIDI messages, parameter changes and refresh flags to the pieces that run a console.
 * receiveMidi first looks for the keys that switch remote control, then lets m_input decode and
 * flush, and returns the address the console has written, if there is one. In the other direction
 * parameterChanged moves a fader or redraws elements, and update redraws what its flags name.
 * m_active gates nearly all of this, while m_consoleDrawn remembers for signOff that the console
 * was drawn. Temporary displays end through tick, which passes a pending redraw to update.
 */
#include "console/remote/console_driver.h"

#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"
#include "console/remote/console_protocol.h"
#include "console/remote/remote_ctrl_mng.h"

using Update = CRemoteCtrlMng::Update;

// Members are initialised in the order of their declaration in the class, and later pieces take
// references to m_template and to earlier pieces, so that order has to follow these dependencies.
ConsoleDriver::ConsoleDriver(CPrmCtrl& map, ConsoleTemplate layout,
                             const ConsoleNavigation::WindowRequest& request)
    : m_map(map)
    , m_template(std::move(layout))
    , m_keys(m_template.keys)
    , m_output(map, m_template, m_keys)
    , m_parameters(map, m_template.categories, [request] { request(kNone, kNone, kNone); })
    , m_trees(m_template)
    , m_strips(map, m_template.bankCount, m_keys, m_output)
    , m_faders(m_template, m_strips, m_output, m_parameters)
    , m_display(m_template, m_trees, m_strips, m_faders, m_output, m_parameters)
    , m_knobs(m_template, m_keys, m_parameters, m_display)
    , m_navigation(m_template, m_trees, m_keys, m_strips, m_output, m_display, request)
    , m_input(m_template, m_keys, m_output, m_strips, m_faders, m_display, m_knobs, m_navigation)
{}

void ConsoleDriver::start()
{
    m_active = m_consoleDrawn = hostAllowsRemote();
    if (!m_active)
        return;
    m_output.sendInitStrings();
    refreshFaders();
    enterWindow();
}

void ConsoleDriver::signOff()
{
    if (m_consoleDrawn)
        m_output.setKeyLamp(ConsoleKey::RemoteOn, corvan::kDark);
}

bool ConsoleDriver::hostAllowsRemote() const
{
    return !m_map.consoleFlag() || m_map.remoteFlag();
}

std::optional<Address> ConsoleDriver::receiveMidi(std::uint8_t status, std::uint8_t data1, std::uint8_t data2,
                                                  bool fromConsole)
{
    // Comes before decoding, so that a console key that turns remote control on is itself decoded
    // as well.
    filterRemoteKeys(status, data1, data2);
    if (!fromConsole)
        m_input.decodeFader(status, data1, data2);
    else if (m_active)
        m_input.decode(status, data1, data2);

    if (m_active)
        m_input.flushInput();

    const auto written = m_parameters.takeReplyAddress();
    if (written)
        m_faders.followOwnEdit(*written);
    return written;
}

void ConsoleDriver::filterRemoteKeys(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    if (status != corvan::kNoteOn || data2 != corvan::kPressed)
        return;
    const int key = m_keys.indexOf(data1);
    if (key == ConsoleKey::RemoteOn) {
        // m_active is still false here: activate draws the console, and setActive lights the
        // RemoteOn lamp after the other lamps have been sent.
        if (!m_active)
            activate();
        setActive(true);
    } else if (ConsoleKey::choosesRemote(key) && m_map.consoleFlag() && m_active) {
        setActive(false);
    }
}

void ConsoleDriver::setActive(bool active)
{
    m_active = active;
    m_output.setKeyLamp(ConsoleKey::RemoteOn, corvan::lampValue(active));
}

void ConsoleDriver::activate()
{
    m_output.resendKeyLamps();
    m_strips.showSelectedPartLamp();
    m_strips.showMuteSoloLamps();
    refreshFaders();
    enterWindow();
    m_display.forgetTemporaryDisplay();
    m_consoleDrawn = true;
}

void ConsoleDriver::update(unsigned flags)
{
    // Flags that arrive while remote control is off are dropped, not kept for later.
    if (!m_active)
        return;
    if (flags == CRemoteCtrlMng::kUpdateAll)
        refreshAll();
    else
        refreshSome(flags);
    m_display.forgetTemporaryDisplay();
    m_consoleDrawn = true;
}

void ConsoleDriver::refreshAll()
{
    // The route and the bank go back first, as the window and the faders are drawn from them.
    refreshSome(Update::Restart | Update::PartLamps);
    enterWindow();
    refreshFaders();
}

void ConsoleDriver::refreshSome(unsigned flags)
{
    // SwitchOff follows, so it wins when both flags are set. The later steps still run after
    // either has turned m_active off.
    if (flags & Update::HostSwitch && m_map.consoleFlag())
        setActive(hostAllowsRemote());
    if (flags & Update::SwitchOff)
        setActive(false);
    if (flags & Update::Restart) {
        m_output.sendInitStrings();
        m_trees.restoreInitialRoute();
    }
    if (flags & Update::PartLamps)
        m_strips.resetPartLamps();
    if (flags & Update::Window)
        m_display.redrawWindow();
    if (flags & Update::Faders)
        refreshFaders();
    if (flags & Update::DarkenRemoteLamp)
        m_output.setKeyLamp(ConsoleKey::RemoteOn, corvan::kDark);
    if (flags & Update::Values)
        refreshValues();
}

void ConsoleDriver::refreshFaders()
{
    m_faders.readFaderParams();
    m_faders.sendFaderPositions();
}

void ConsoleDriver::enterWindow()
{
    m_display.redrawWindow();
    m_output.sendWindowEnterStrings(m_trees.currentWindow());
}

void ConsoleDriver::refreshValues()
{
    // The fader page covers both lines, so the window has to be drawn whole; otherwise its second
    // line is enough.
    if (m_display.faderPageShown())
        m_display.redrawWindow();
    else
        m_display.showValueLine();
}

void ConsoleDriver::tick()
{
    if (m_display.countDown())
        runPendingRefresh();
}

void ConsoleDriver::runPendingRefresh()
{
    // Taking the mark makes the redraw happen once: after a call ahead of tick, the countdown
    // still ends but finds nothing pending.
    if (m_display.takePendingRedraw())
        update(Update::Window);
}

// A change is offered to the faders first, and to the window when no fader takes it. While remote
// control is off nothing is adopted; activate reads the faders anew.
void ConsoleDriver::parameterChanged(const ParameterChange& change)
{
    // Without a window that has a format there is nothing to draw, and the fader page is given up.
    if (m_active && !faderParamChanged(change) && !windowParamChanged(change.address))
        m_display.forgetTemporaryDisplay();
}

bool ConsoleDriver::faderParamChanged(const ParameterChange& change)
{
    const auto part = m_faders.adoptValue(change.address, change.value);
    if (!part)
        return false;
    m_faders.sendFaderPosition(*part);
    // The master has no place on the fader page, so its position is sent without a display.
    if (*part != m_strips.master())
        m_display.showFader(*part);
    return true;
}

bool ConsoleDriver::windowParamChanged(const Address& changed)
{
    // Puts the window back first, or a single element would be drawn among fader values.
    m_display.leaveFaderPage();
    const WINDOW_INFO* window = m_display.currentWindow();
    if (window && window->commonFormat)
        commonWindowParamChanged(*window->commonFormat, changed);
    else if (window && window->partFormat)
        partWindowParamChanged(*window->partFormat, changed);
    else
        return false;
    return true;
}

void ConsoleDriver::commonWindowParamChanged(const COMMON_WINDOW_FORMAT& format, const Address& changed)
{
    // The elements for bank and voice sit on the first of the three parameters that choose a voice.
    const bool choosesVoice = changed.high() == multi::kPartBlock && changed.low() <= multi::kProgram;
    for (const PARAM_STR_INFO& element : format.params) {
        const PARAM_REF ref = m_parameters.reference(element);
        // A program change on part 3 names that part's kProgram, yet it also redraws an element
        // that refers to part 3's kBankMsb.
        if (!ref.names(changed)
            && !(choosesVoice && ref.names(multi::ofPart(changed.mid(), multi::kBankMsb))))
            continue;

        // Masked elements share their parameter, so one message shows them all.
        if (element.bitMask >= 0) {
            m_display.showValueLine();
            return;
        }
        m_display.showElementValue(element);
    }
}

void ConsoleDriver::partWindowParamChanged(const PART_WINDOW_FORMAT& format, const Address& changed)
{
    // The second address byte is the part only in a part's block. The common blocks show in every bank.
    for (const PARAM_STR_INFO* element : m_display.painter().elementsOf(format)) {
        // With bank 1 on the strips, a change in part 10 belongs to strip 2 and is shown, while
        // one in part 3 is skipped.
        if (m_parameters.reference(*element).sharesBlockWith(changed)
            && (changed.high() != multi::kPartBlock || m_strips.stripOf(changed.mid())))
            m_display.showElementValue(*element);
    }
}
