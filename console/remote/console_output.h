#pragma once

#include "console/remote/console_keys.h"

class CPrmCtrl;

/// The one road to the console, with the lamps and the template's strings that take it. Without a port a
/// message is dropped, but its lamp is remembered.
class ConsoleOutput {
public:
    ConsoleOutput(const CPrmCtrl& map, const ConsoleTemplate& layout, ConsoleKeys& keys);

    /// An empty message is not sent.
    void send(ByteView message) const;
    void sendShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) const;

    void setKeyLamp(int key, std::uint8_t value);
    void clearPartSelectLamps();

    /// Leaves out the lamps that tell which program has the console.
    void resendKeyLamps() const;

    /// The text is a count, a comma and that many pairs of hexadecimal digits.
    void sendMidiString(const QString& text);
    void sendInitStrings();

    /// False for an index that names no window.
    bool sendWindowEnterStrings(int window) { return sendWindowStrings(window, &WindowFormat::sendMsg1); }
    bool sendWindowLeaveStrings(int window) { return sendWindowStrings(window, &WindowFormat::sendMsg2); }

private:
    bool sendWindowStrings(int window, CStrArray WindowFormat::*strings);
    void sendMidiStrings(const CStrArray& strings);

    const CPrmCtrl& m_map;
    const ConsoleTemplate& m_template;
    ConsoleKeys& m_keys;
};
