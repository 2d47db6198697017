/*
 * Supplies what the fuzzers share: the application for targets that need a GUI, the check that
 * turns a broken promise into a finding, and the readers that split an input into bytes and
 * chunks. The readers shorten the caller's view as they go, so the order of calls defines the
 * input format. Used-up input reads as zeros, so no reader fails on a short one.
 */
#include "tests/fuzz/fuzz_target.h"

#include "appserver/app_server.h"

#include <QApplication>

#include <iostream>

namespace fuzz {

struct GuiTarget::Application {
    // Runs before any member is destroyed, so the server is released while the application still
    // exists.
    ~Application() { server.release(); }

    // QApplication keeps references to the count and the arguments, so they are declared before it
    // and outlive it.
    int argumentCount = 1;
    char name[5] = "fuzz";
    char* arguments[2] = {name, nullptr};
    QApplication application{argumentCount, arguments};
    CAppServer& server = CAppServer::Instance();
};

GuiTarget::GuiTarget()
    : m_application(std::make_unique<Application>())
{}

// Defined here because unique_ptr can delete Application only where that type is complete.
GuiTarget::~GuiTarget() = default;

void expect(bool condition, const char* promise)
{
    if (condition)
        return;
    std::cerr << "Broken promise: " << promise << '\n';
    std::abort();
}

std::uint8_t takeByte(ByteView& input)
{
    return input.empty() ? 0 : std::exchange(input, input.subspan(1)).front();
}

ByteView takeChunk(ByteView& input)
{
    const std::size_t wanted = takeByte(input);
    const std::size_t length = std::min(wanted, input.size());
    return std::exchange(input, input.subspan(length)).first(length);
}

void appendChunk(Bytes& input, ByteView chunk)
{
    input.push_back(static_cast<std::uint8_t>(chunk.size()));
    input.insert(input.end(), chunk.begin(), chunk.end());
}

Bytes damaged(Bytes file, std::span<const std::size_t> landmarks, ByteView script)
{
    constexpr std::uint8_t kCut = 0x80;
    while (!script.empty()) {
        const std::uint8_t choice = takeByte(script);
        const std::uint8_t high = takeByte(script);
        const auto distance = static_cast<std::int16_t>(high << 8 | takeByte(script));
        // A place before the start wraps round to a huge unsigned number, so the one check against
        // the size catches both ends.
        const std::size_t position = landmarks[choice % landmarks.size()] + distance;
        // Taken before that check, so a skipped step still uses up its four bytes.
        const std::uint8_t value = takeByte(script);
        if (position >= file.size())
            continue;
        if (choice & kCut)
            file.resize(position);
        else
            file[position] = value;
    }
    return file;
}

} // namespace fuzz
