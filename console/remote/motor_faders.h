#pragma once

#include "console/remote/channel_strips.h"
#include "console/remote/console_parameters.h"

/// The fader position of every part and of the master, which counts as the part after the last.
class MotorFaders {
public:
    MotorFaders(const ConsoleTemplate& layout, const ChannelStrips& strips, const ConsoleOutput& output,
                ConsoleParameters& parameters);

    /// The parameter value that a part's position stands for.
    int valueOf(int part) const;

    /// Keeps a pitch bend of the console until `writeMovedFader`. Meanwhile the motor leaves a part's fader
    /// alone, so that it does not fight the hand.
    void storeFaderPosition(int fader, std::uint8_t data1, std::uint8_t data2);

    /// False when the hand has not moved that fader.
    bool writeMovedFader(int part);

    /// Sends nothing.
    void readFaderParams();

    /// Takes over a value that was set elsewhere. Answers whose fader stands for that parameter.
    std::optional<int> adoptValue(const Address& address, int value);

    /// After a write of the console: an encoder may have changed a fader's parameter.
    void followOwnEdit(const Address& address);

    void sendFaderPositions() const;
    void sendFaderPosition(int part) const;

private:
    struct Fader {
        int faderValue = 0;
        bool faderMoved = false;
    };

    void writeFaderParam(int part, int position);
    void readFaderParam(int part, PARAM_REF ref);
    std::optional<int> ownerOf(const Address& address) const;
    PARAM_REF masterParameter() const;
    std::optional<PARAM_REF> partParameter(int record, Address FADER_ADDR_INFO::*bank) const;

    const ConsoleTemplate& m_template;
    const ChannelStrips& m_strips;
    const ConsoleOutput& m_output;
    ConsoleParameters& m_parameters;
    std::vector<Fader> m_faders;
};
