/*
 * Messages to the console pass through send, which asks the map for the port each time. Lamps set
 * by index or by a template string are also noted in the shared ConsoleKeys, so that
 * resendKeyLamps can repeat them and ConsoleNavigation can decide by them.
 */
#include "console/remote/console_output.h"

#include "console/description/conversions.h"
#include "console/description/definition_record.h"
#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"
#include "console/remote/console_protocol.h"
#include "platform/transport/midi_proxy.h"

namespace {

constexpr int kShortMessageLength = 3;

} // namespace

ConsoleOutput::ConsoleOutput(const CPrmCtrl& map, const ConsoleTemplate& layout, ConsoleKeys& keys)
    : m_map(map)
    , m_template(layout)
    , m_keys(keys)
{}

void ConsoleOutput::send(ByteView message) const
{
    TMIDIProxyInOut* port = m_map.midiOut(CPrmCtrl::kConsoleOutput);
    if (port && !message.empty())
        port->sendMIDI(message);
}

void ConsoleOutput::sendShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) const
{
    send(std::array{status, data1, data2});
}

void ConsoleOutput::setKeyLamp(int key, std::uint8_t value)
{
    if (KEY_INFO* found = m_keys.at(key)) {
        sendShortMessage(corvan::kNoteOn, found->keyId, value);
        found->lampValue = value;
    }
}

void ConsoleOutput::clearPartSelectLamps()
{
    // Keys 0 to 8, so the master's select key goes dark too.
    for (int key = ConsoleKey::FirstSelect; key <= ConsoleKey::MasterSelect; ++key)
        setKeyLamp(key, corvan::kDark);
}

void ConsoleOutput::resendKeyLamps() const
{
    for (const KEY_INFO& key : m_keys.all()) {
        if (!ConsoleKey::choosesRemote(key.index))
            sendShortMessage(corvan::kNoteOn, key.keyId, key.lampValue);
    }
}

void ConsoleOutput::sendMidiString(const QString& text)
{
    DefinitionRecord pieces(text.toLatin1(), ",\n");
    const int count = pieces.looseNumber();
    Bytes message;
    // A count below 3 or digits that do not convert drop the whole string.
    if (count < kShortMessageLength || !hexToBytes(pieces.token().trimmed(), message, count))
        return;

    send(message);
    // "3,901A7F" sends 90 1A 7F and notes the lamp of the key with id 1A as lit. A longer message
    // is sent without being searched for lamps.
    if (count == kShortMessageLength && message[0] == corvan::kNoteOn)
        m_keys.setKeyLampState(message[1], message[2]);
}

void ConsoleOutput::sendInitStrings()
{
    sendMidiStrings(m_template.initItems);
}

// The member pointer picks the enter or the leave strings. A window with neither format sends
// nothing but still answers true, so ConsoleNavigation::moveTo goes on to redraw.
bool ConsoleOutput::sendWindowStrings(int window, CStrArray WindowFormat::*strings)
{
    const WINDOW_INFO* found = elementAt(m_template.windows, window);
    if (!found)
        return false;
    if (found->partFormat)
        sendMidiStrings((*found->partFormat).*strings);
    else if (found->commonFormat)
        sendMidiStrings((*found->commonFormat).*strings);
    return true;
}

void ConsoleOutput::sendMidiStrings(const CStrArray& strings)
{
    for (const QString& text : strings)
        sendMidiString(text);
}
