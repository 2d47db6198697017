/*
 * Turns raw console messages into actions on the strips, the faders, the display, the knobs and
 * the navigation. decode sorts a message by its status; a key's function runs before decode
 * returns, while encoder steps, fader positions and knob pushes are collected until flushInput.
 * That call works them off in a fixed order: turns, faders, the positions for a changed bank, then
 * pushes. Without a flush after decode, such input stays waiting.
 */
#include "console/remote/console_input.h"

#include "console/remote/console_protocol.h"

namespace {

/// Which of the eight keys from `first` on this is.
std::optional<int> placeInRow(int key, int first)
{
    return key >= first && key < first + kStripCount ? std::optional(key - first) : std::nullopt;
}

} // namespace

ConsoleInput::ConsoleInput(const ConsoleTemplate& layout, ConsoleKeys& keys, ConsoleOutput& output,
                           ChannelStrips& strips, MotorFaders& faders, ConsoleDisplay& display,
                           KnobEditing& knobs, ConsoleNavigation& navigation)
    : m_keys(keys)
    , m_output(output)
    , m_strips(strips)
    , m_faders(faders)
    , m_display(display)
    , m_knobs(knobs)
    , m_navigation(navigation)
    , m_encoders(layout.encoders)
{}

void ConsoleInput::decode(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    if (status == corvan::kNoteOn)
        decodeKey(data1, data2);
    else if (status == corvan::kControlChange)
        decodeEncoder(data1, data2);
    else
        decodeFader(status, data1, data2);
}

void ConsoleInput::decodeFader(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    // The low four bits, the MIDI channel, carry the fader's number: status 0xE3 is fader 3.
    if ((status & ~corvan::kChannelMask) == corvan::kPitchBend)
        m_faders.storeFaderPosition(status & corvan::kChannelMask, data1, data2);
}

void ConsoleInput::decodeKey(std::uint8_t keyId, std::uint8_t velocity)
{
    // Recorded before any action, so that a handler that asks for the shift key sees the state as
    // of this message.
    const int key = m_keys.setKeyPressState(keyId, velocity);
    if (key != kNone && velocity == corvan::kPressed)
        keyPressed(key);
    else if (key == ConsoleKey::Shift)
        m_strips.releaseShiftKey();
}

void ConsoleInput::keyPressed(int key)
{
    // Counts on the select keys having the lowest numbers and on decodeKey having turned kNone
    // away.
    if (key <= ConsoleKey::MasterSelect) {
        m_strips.pressSelectKey(key);
        m_navigation.ChangeLcdPage();
    } else if (const auto strip = placeInRow(key, ConsoleKey::FirstMuteSolo)) {
        m_strips.pressMuteSoloKey(*strip);
    } else if (const auto push = placeInRow(key, ConsoleKey::FirstPush)) {
        m_pushed.set(*push);
    } else {
        runKeyFunction(key);
    }
    m_navigation.jumpOnKey(key);
}

void ConsoleInput::runKeyFunction(int key)
{
    switch (key) {
    case ConsoleKey::AllParts:
        return m_strips.pressAllPartsKey();
    case ConsoleKey::View:
        // The lamp serves as the switch: a dark one is lit, any other value turns dark.
        m_output.setKeyLamp(key, corvan::lampValue(m_keys.key26LampOff()));
        return m_navigation.ChangeLcdPage();
    case ConsoleKey::DisplayMode:
        return m_display.toggleDisplayMode();
    case ConsoleKey::LampMode:
        return m_strips.toggleLampMode();
    case ConsoleKey::BankLeft:
        return changeBank(-1);
    case ConsoleKey::BankRight:
        return changeBank(1);
    case ConsoleKey::PageBack:
        return m_navigation.stepLcdPage(-1);
    case ConsoleKey::PageForward:
        return m_navigation.stepLcdPage(1);
    default:
        return;
    }
}

void ConsoleInput::changeBank(int direction)
{
    if (m_strips.moveBank(direction)) {
        m_display.redrawWindow();
        m_bankChanged = true;
    }
}

void ConsoleInput::decodeEncoder(std::uint8_t data1, std::uint8_t data2)
{
    const int encoderId = data1 - corvan::kFirstEncoder;
    const int step = data2 & ~corvan::kEncoderDown;
    // Without the kEncoderDown bit the step is the size of the turn; if it differs from data2, the
    // bit was set and the turn counts as negative.
    if (encoderId >= 0 && encoderId < kEncoderCount && std::ranges::count(corvan::kEncoderSteps, step) > 0)
        addEncoderSteps(encoderId, step == data2 ? step : -step);
}

void ConsoleInput::addEncoderSteps(int encoderId, int steps)
{
    const auto found = std::ranges::find(m_encoders, encoderId, &ENCODER_INFO::encoderId);
    // Turns add up until the flush: 2 and then -1 leave 1. An encoder that the template does not
    // have is ignored.
    if (found != m_encoders.end())
        found->steps += steps;
}

void ConsoleInput::clearEncoderSteps()
{
    for (ENCODER_INFO& encoder : m_encoders)
        encoder.steps = 0;
}

void ConsoleInput::flushInput()
{
    for (const ENCODER_INFO& encoder : m_encoders) {
        if (encoder.steps != 0)
            m_knobs.turnKnob(encoder.encoderId, encoder.steps);
    }
    clearEncoderSteps();

    for (int part = 0; part < m_strips.partCount(); ++part) {
        // writeMovedFader stands first so that moved faders of other banks are written too, though
        // not shown.
        if (m_faders.writeMovedFader(part) && m_strips.stripOf(part))
            m_display.showFader(part);
    }
    m_faders.writeMovedFader(m_strips.master());

    // A new bank's positions go out with the press of the bank key, and again with the next message.
    if (m_bankChanged) {
        m_faders.sendFaderPositions();
        // From bank 0 to 1 with m_faderBankSent at 0, the first flush compares 0 with 1 and keeps
        // the mark; the second compares 1 with 1 and clears it.
        m_bankChanged = std::exchange(m_faderBankSent, m_strips.bank()) != m_strips.bank();
    }

    // Pushes come last, so a knob's collected turns are applied before its push.
    const auto pushed = std::exchange(m_pushed, {});
    for (int push = 0; push < kEncoderCount; ++push) {
        if (pushed.test(push))
            m_knobs.pushKnob(ConsoleKey::FirstPush + push);
    }
}
