/*
 * Simulates a control surface with lamps, motor faders, encoders and a two-line display. Messages
 * from the host go through `receive`, which updates the face or notes a flaw; actions of the user
 * go out through `send`. The face and the list of flaws share one mutex, while `send` runs without
 * it, so the output may call back into the console.
 */
#include "standins/surface/console.h"

#include <algorithm>

namespace surface {
namespace {

constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kEndOfExclusive = 0xF7;
constexpr std::uint8_t kDataMask = 0x7F;
constexpr int kDataBits = 7;

constexpr std::uint8_t kOn = 0x7F;
constexpr std::uint8_t kOff = 0x00;
constexpr int kFirstEncoder = 0x10;
constexpr int kTurnedDown = 0x40;
// Largest first, since `turnEncoder` takes as many of each as fit.
constexpr int kEncoderSteps[] = {15, 12, 8, 4, 1};

// A position has 10 of the 14 bits of a pitch bend.
constexpr int kUnusedBits = 4;

constexpr std::uint8_t kDisplayHead[] = {0xF0, 0x7D, 0x10, 0x4C, 0x00, 0x60};
constexpr std::size_t kSecondLine = 0x40;
constexpr int kFieldPitch = 7;

} // namespace

int Console::Face::position(int fader) const
{
    return motors.at(fader) >> kUnusedBits;
}

std::vector<int> Console::Face::litLamps() const
{
    std::vector<int> lit;
    for (int key = 0; key < kKeys; ++key) {
        if (lamps[key])
            lit.push_back(key);
    }
    return lit;
}

std::string Console::Face::field(int line, int first, int width) const
{
    // The last column of a field is left out as the gap to the next: field 2 with width 1 covers
    // columns 14 to 19.
    const std::string text = lines.at(line).substr(first * kFieldPitch, width * kFieldPitch - 1);
    // For a blank field the search gives `npos`, and adding 1 wraps to 0, so the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

Console::Console(std::function<void(ByteView)> output)
    : m_output(std::move(output))
{}

void Console::receive(ByteView message)
{
    const std::scoped_lock lock(m_mutex);
    // A flaw is found before anything is written, so a refused message leaves the face unchanged.
    if (const char* flaw = handle(message))
        m_malformed.emplace_back(flaw);
}

const char* Console::handle(ByteView message)
{
    if (message.size() > std::size(kDisplayHead) && message.front() == kDisplayHead[0])
        return handleDisplay(message);
    if (message.size() != 3)
        return "unknown message";
    if (message[1] > kDataMask || message[2] > kDataMask)
        return "data byte above 7F";

    if (const int key = message[1] - keyId(0); message[0] == kNoteOn && key >= 0 && key < kKeys)
        m_face.lamps[key] = message[2] != kOff;
    else if (const int fader = message[0] - kPitchBend; fader >= 0 && fader < kFaders)
        m_face.motors[fader] = message[2] << kDataBits | message[1];
    else
        return "no such lamp or fader";
    return nullptr;
}

const char* Console::handleDisplay(ByteView message)
{
    constexpr std::size_t kHeadLength = std::size(kDisplayHead);
    const ByteView body = message.subspan(kHeadLength, message.size() - kHeadLength - 1);
    if (!std::ranges::equal(message.first(kHeadLength), kDisplayHead) || message.back() != kEndOfExclusive
        || body.empty())
        return "unknown message";
    if (std::ranges::any_of(body, [](std::uint8_t byte) { return byte > kDataMask; }))
        return "data byte above 7F";

    // The first byte gives line and column together: 47 is column 7 of the second line. Being at
    // most 7F, it cannot name a third line.
    const std::size_t column = body.front() % kSecondLine;
    const ByteView characters = body.subspan(1);
    if (column + characters.size() > kLineLength)
        return "write past the end of a line";
    std::ranges::copy(characters, &m_face.lines[body.front() / kSecondLine][column]);
    return nullptr;
}

void Console::press(int key)
{
    // The lamp does not change here; only a message from the host lights it.
    send(kNoteOn, keyId(key), kOn);
}

void Console::release(int key)
{
    send(kNoteOn, keyId(key), kOff);
}

void Console::tap(int key)
{
    press(key);
    release(key);
}

void Console::moveFader(int fader, int position)
{
    const int bend = position << kUnusedBits;
    {
        const std::scoped_lock lock(m_mutex);
        // The fader stays where the hand put it, even if the host sends nothing back.
        m_face.motors.at(fader) = bend;
    }
    send(kPitchBend + fader, bend & kDataMask, bend >> kDataBits);
}

void Console::turnEncoder(int encoder, int steps)
{
    // A turn of 20 goes out as 15, 4 and 1; a turn of -20 as 4F, 44 and 41. Zero steps send
    // nothing.
    int rest = std::abs(steps);
    for (const int step : kEncoderSteps) {
        for (; rest >= step; rest -= step)
            send(kControlChange, kFirstEncoder + encoder, step | (steps < 0 ? kTurnedDown : 0));
    }
}

Console::Face Console::face() const
{
    const std::scoped_lock lock(m_mutex);
    return m_face;
}

std::vector<std::string> Console::malformed() const
{
    const std::scoped_lock lock(m_mutex);
    return m_malformed;
}

void Console::send(int status, int first, int second) const
{
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    // The bytes live only for the duration of this call, so an output that needs them later must
    // copy them.
    m_output(std::array{byte(status), byte(first), byte(second)});
}

} // namespace surface
