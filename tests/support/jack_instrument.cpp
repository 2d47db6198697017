// The simulated instrument in a process of its own, behind the JACK ports "rack-in:midi" and "rack-out:midi".
// It answers each line of its standard input with one line:
//   digest     a hash of the multi and the normal and drum user voices
//   multi      a hash of the multi alone
//   wipe       fills these with zeros
//   received   how many messages have come
//   malformed  how many of them were malformed
//   heard      the tally of the messages that have come, in their order
//   said       the tally of the messages that it has sent
//   spoil      sets bit 7 of the byte at 37 06 1C in the next dump of its block, which the checksum misses

#include "standins/instrument/live_synthesizer.h"
#include "tests/support/message_tally.h"

#include <fcntl.h>
#include <pthread.h>
#include <rtmidi/RtMidi.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <mutex>
#include <span>

namespace {

using namespace instrument;

constexpr std::uint8_t kRecalledFrames[] = {kMultiFrame, kFirstBankFrame, kFirstBankFrame + 1,
                                            kFirstBankFrame + 2};
constexpr std::uint8_t kMultiFrames[] = {kMultiFrame};

constexpr model::Address kSpoiltBlock = wire::address(0x37, 0x06, 0x00);
constexpr std::size_t kSpoiltOffset = 0x1C;
constexpr std::uint8_t kBit7 = 0x80;

template <class Visit>
void forEachPatch(Synthesizer& synthesizer, std::span<const std::uint8_t> frames, Visit visit)
{
    for (const std::uint8_t frame : frames) {
        for (int number = 0; !synthesizer.patch(frame, number).empty(); ++number)
            visit(frame, number, synthesizer.patch(frame, number));
    }
}

std::size_t digest(Synthesizer& synthesizer, std::span<const std::uint8_t> frames = kRecalledFrames)
{
    std::string all;
    forEachPatch(synthesizer, frames, [&](int, int, const Patch& patch) {
        for (const auto& [address, bytes] : patch)
            all.append(bytes.begin(), bytes.end());
    });
    return std::hash<std::string>()(all);
}

void wipe(Synthesizer& synthesizer)
{
    forEachPatch(synthesizer, kRecalledFrames, [&](int frame, int number, const Patch& patch) {
        synthesizer.receive(wire::dump(0, wire::address(wire::kHeader, frame, number), {}));
        for (const auto& [address, bytes] : patch)
            synthesizer.receive(wire::dump(0, address, Bytes(bytes.size())));
        synthesizer.receive(wire::dump(0, wire::address(wire::kFooter, frame, number), {}));
    });
}

/// A tally that the JACK threads add to and the command loop reads.
class SharedTally {
public:
    void add(ByteView message)
    {
        const std::scoped_lock lock(m_mutex);
        m_tally.add(message);
    }

    std::string text()
    {
        const std::scoped_lock lock(m_mutex);
        return m_tally.text();
    }

private:
    std::mutex m_mutex;
    test::MessageTally m_tally;
};

// A client that ends without closing holds a synchronous server up for a minute, and a server that is then
// killed stays in JACK's registry of servers, of which there may be only eight. So a termination ends the
// command loop, and the ports close on the way out. It goes to the main thread alone: a read under way is
// interrupted, and the next one finds the end of an empty input.
class TerminationEndsCommands {
public:
    TerminationEndsCommands()
    {
        sigemptyset(&m_termination);
        sigaddset(&m_termination, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_termination, nullptr);
    }

    /// [main thread] Once the other threads, which keep the blocked signal, have started.
    void arm() const
    {
        struct sigaction ending {};
        ending.sa_handler = [](int) {
            const int empty = open("/dev/null", O_RDONLY);
            dup2(empty, STDIN_FILENO);
            close(empty);
        };
        sigemptyset(&ending.sa_mask);
        sigaction(SIGTERM, &ending, nullptr);
        pthread_sigmask(SIG_UNBLOCK, &m_termination, nullptr);
    }

private:
    sigset_t m_termination{};
};

} // namespace

int main()
try {
    const TerminationEndsCommands termination;
    RtMidiOut output(RtMidi::UNIX_JACK, "rack-out");
    output.openVirtualPort("midi");
    std::atomic<bool> spoiling = false;
    SharedTally heard;
    SharedTally said;
    LiveSynthesizer live([&](ByteView answer) {
        const wire::Message message = wire::parse(answer, 0);
        if (message.kind == wire::Message::Kind::Dump && message.address == kSpoiltBlock
            && message.data.size() > kSpoiltOffset && spoiling.exchange(false)) {
            Bytes spoilt(answer.begin(), answer.end());
            spoilt[message.data.data() - answer.data() + kSpoiltOffset] ^= kBit7;
            said.add(spoilt);
            output.sendMessage(&spoilt);
            return;
        }
        said.add(answer);
        output.sendMessage(answer.data(), answer.size());
    });

    // Made before the client, whose threads read it.
    struct Ear {
        LiveSynthesizer& live;
        SharedTally& heard;
    } ear{live, heard};
    RtMidiIn input(RtMidi::UNIX_JACK, "rack-in");
    input.ignoreTypes(false);
    input.setCallback(
        [](double, Bytes* message, void* to) {
            auto& [live, heard] = *static_cast<Ear*>(to);
            heard.add(*message);
            live.send(*message);
        },
        &ear);
    input.openVirtualPort("midi");
    termination.arm();
    std::cout << "ready" << std::endl;

    for (std::string command; std::getline(std::cin, command);) {
        if (command == "wipe")
            wipe(live.panel());
        if (command == "spoil")
            spoiling = true;
        if (command == "received")
            std::cout << live.panel().received().size() << std::endl;
        else if (command == "malformed")
            std::cout << live.panel().malformed().size() << std::endl;
        else if (command == "heard")
            std::cout << heard.text() << std::endl;
        else if (command == "said")
            std::cout << said.text() << std::endl;
        else if (command == "multi")
            std::cout << digest(live.panel(), kMultiFrames) << std::endl;
        else
            std::cout << digest(live.panel()) << std::endl;
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
