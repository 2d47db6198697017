/*
 * Feeds MIDI messages to a simulated console and compares its face, its output and its list of
 * malformed input. Messages received change the face without an answer; working a control sends
 * through the callback, which collects in m_sent.
 */
#include "standins/surface/console.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class SimulatedConsole : public testing::Test {
protected:
    static Bytes display(std::uint8_t address, std::string_view text)
    {
        Bytes message = {0xF0, 0x7D, 0x10, 0x4C, 0x00, 0x60, address};
        std::ranges::copy(text, std::back_inserter(message));
        message.push_back(0xF7);
        return message;
    }

    std::vector<Bytes> m_sent;
    surface::Console m_console{
        [this](ByteView message) { m_sent.emplace_back(message.begin(), message.end()); }};
};

TEST_F(SimulatedConsole, SpeaksOnlyWhenWorked)
{
    m_console.receive(Bytes{0x90, 0x19, 0x7F});
    m_console.receive(Bytes{0xE8, 0x7F, 0x7F});
    m_console.receive(display(0x47, "Pan"));
    EXPECT_THAT(m_console.face().litLamps(), ElementsAre(1));
    // The two data bytes make 14 bits, of which the upper ten count: 16383 / 16 = 1023. The way
    // back gives 1023 * 16 = 0x3FF0, sent as 0x70, 0x7F.
    EXPECT_EQ(m_console.face().position(8), 1023);
    EXPECT_EQ(m_console.face().field(1, 1), "Pan");

    m_console.tap(2);
    m_console.moveFader(3, 1023);
    // Five steps back are sent as two messages, 0x40 + 4 and 0x40 + 1.
    m_console.turnEncoder(2, -5);
    EXPECT_THAT(m_sent, ElementsAre(Bytes{0x90, 0x1A, 0x7F}, Bytes{0x90, 0x1A, 0x00}, Bytes{0xE3, 0x70, 0x7F},
                                    Bytes{0xB0, 0x12, 0x44}, Bytes{0xB0, 0x12, 0x41}));
}

TEST_F(SimulatedConsole, ReportsWhatItCannotShow)
{
    for (const Bytes& message :
         {display(0x31, "1234567"), display(0, "\xE9"), Bytes{0xE9, 0, 0}, Bytes{0x90, 0x18}})
        m_console.receive(message);
    EXPECT_THAT(m_console.malformed(), ElementsAre("write past the end of a line", "data byte above 7F",
                                                   "no such lamp or fader", "unknown message"));
    // Not even the characters that would have fitted on the line are shown.
    EXPECT_EQ(m_console.face().lines, surface::Console::Face().lines);
}

} // namespace
