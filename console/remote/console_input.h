/*
 * Declares the decoder for console messages, which refers to the pieces it drives and owns just
 * the input that is waiting. The caller passes messages to decode or decodeFader and then calls
 * flushInput, which hands that input on.
 */
#pragma once

#include "console/remote/console_navigation.h"
#include "console/remote/knob_editing.h"

#include <bitset>

/// Decodes the console's messages. Keys act at once; faders, turns and pushes wait for `flushInput`.
class ConsoleInput {
public:
    ConsoleInput(const ConsoleTemplate& layout, ConsoleKeys& keys, ConsoleOutput& output,
                 ChannelStrips& strips, MotorFaders& faders, ConsoleDisplay& display, KnobEditing& knobs,
                 ConsoleNavigation& navigation);

    void decode(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    /// Ignores everything but a pitch bend.
    void decodeFader(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    void flushInput();

private:
    void decodeKey(std::uint8_t keyId, std::uint8_t velocity);
    void keyPressed(int key);
    void runKeyFunction(int key);
    void changeBank(int direction);

    void decodeEncoder(std::uint8_t data1, std::uint8_t data2);
    void addEncoderSteps(int encoderId, int steps);
    void clearEncoderSteps();

    ConsoleKeys& m_keys;
    ConsoleOutput& m_output;
    ChannelStrips& m_strips;
    MotorFaders& m_faders;
    ConsoleDisplay& m_display;
    KnobEditing& m_knobs;
    ConsoleNavigation& m_navigation;
    // A copy of the template's encoders, whose steps sum up the turns since the last flush.
    std::vector<ENCODER_INFO> m_encoders;
    std::bitset<kEncoderCount> m_pushed;
    bool m_bankChanged = false;
    // The bank at the latest sending after a bank key; it decides whether the positions go out
    // once more.
    int m_faderBankSent = 0;
};
