/*
 * Plays the instrument's side of the conversation. `receive` parses a message, changes the memory
 * or queues answers, and notes what was wrong; each answer gets a due time, and `takeAnswers`
 * hands out those that are due. Frames sent to the instrument are gathered apart and reach the
 * memory only at their footer. The chosen fault bends the answers on their way out, not what is
 * stored. Public methods take the mutex, which is not recursive, so the private helpers run with
 * it held and must not call the public ones.
 */
#include "standins/instrument/synthesizer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

using namespace std::chrono_literals;

namespace instrument {
namespace {

// Far faster than a cable, yet an editor's input ring keeps up.
// Even slowly the longest frame takes under 2 s.
constexpr auto kMessageGap = 50us;
constexpr auto kSlowMessageGap = 6ms;
constexpr auto kLateIdentityDelay = 5s;

// Brackets a run of several frames, and means nothing to the instrument.
constexpr std::uint8_t kGroupFrame = 0x70;

constexpr int kDeviceNumbers = 16;

// Enough to tell what went wrong, and bounded where nobody looks, as in the host program.
constexpr std::size_t kMalformedKept = 1000;
// An index into the bytes of `wire::identityReply`, so the two must change together.
constexpr std::size_t kIdentityModelByte = 7;

bool isCurrentVoice(std::uint8_t frame)
{
    return frame == kNormalVoiceFrame || frame == kDrumVoiceFrame || frame == kPluginVoiceFrame;
}

std::string describe(const char* flaw, model::Address address)
{
    // The size counts the terminating null, and the mask keeps the number to six digits, so the
    // text always fits.
    std::array<char, sizeof " at 000000"> place{};
    std::snprintf(place.data(), place.size(), " at %06X", address & 0xFFFFFF);
    return flaw + std::string(place.data());
}

} // namespace

Synthesizer::Synthesizer(Clock clock)
    : m_clock(std::move(clock))
{}

void Synthesizer::receive(ByteView bytes)
{
    const std::scoped_lock lock(m_mutex);
    const wire::Message message = wire::parse(bytes, m_deviceNumber);
    // A message that is already flawed is never acted on; otherwise the handler may still find a
    // flaw.
    const char* flaw = message.flaw ? message.flaw : handle(message);
    // One bad dump spoils the whole open frame: `finishFrame` then drops it rather than storing
    // the blocks that did arrive. When the flaw comes from `finishFrame` itself, the frame is
    // already closed and nothing is left to mark.
    if (flaw && m_arriving && message.kind == wire::Message::Kind::Dump)
        m_arriving->spoiled = true;

    if (flaw && m_malformed.size() < kMalformedKept)
        m_malformed.push_back(describe(flaw, message.address));
    // Messages for other devices and flawed ones are recorded too.
    if (m_recording)
        m_received.emplace_back(bytes.begin(), bytes.end());
}

const char* Synthesizer::handle(const wire::Message& message)
{
    switch (message.kind) {
    case wire::Message::Kind::NotForUs:
        break;
    case wire::Message::Kind::IdentityRequest:
        answerIdentity();
        break;
    case wire::Message::Kind::ParameterChange:
        return m_memory.setParameter(message.address, message.data) ? nullptr : "no such parameter";
    case wire::Message::Kind::Request:
        return handleRequest(message);
    case wire::Message::Kind::Dump:
        return handleDump(message);
    }
    return nullptr;
}

const char* Synthesizer::handleRequest(const wire::Message& request)
{
    const bool special = wire::high(request.address) == wire::kSpecialRequest;
    // A special request carries one data byte after its address, the others none.
    if (request.data.size() != (special ? 1 : 0))
        return "request of the wrong length";

    // Any other high byte asks for a single block, which is answered without a header or footer.
    if (!special && wire::high(request.address) != wire::kHeader) {
        const Bytes* block = m_memory.editableBlock(request.address);
        if (!block)
            return "no such block";
        queue(wire::dump(answeringDevice(), request.address, *block));
        return nullptr;
    }

    // Header and special requests both name a frame by their middle and low bytes, so 0E6000 asks
    // for the multi.
    const std::uint8_t frame = wire::mid(request.address);
    const Patch* patch = m_memory.patch(frame, wire::low(request.address));
    if (!patch)
        return "no such frame";
    // Silence here is not a flaw: the request is well formed, but the instrument does not answer
    // for a current voice that is not being edited.
    if ((special && m_fault == Fault::IgnoreSpecialRequests)
        || (isCurrentVoice(frame) && frame != m_editedVoice))
        return nullptr;

    answerFrame(frame, wire::low(request.address), *patch);
    if (m_fault == Fault::RepeatFrame)
        answerFrame(frame, wire::low(request.address), *patch);
    return nullptr;
}

const char* Synthesizer::handleDump(const wire::Message& dump)
{
    const std::uint8_t high = wire::high(dump.address);
    if (high == wire::kHeader || high == wire::kFooter) {
        if (!dump.data.empty())
            return "data in a header or footer";
        // Returning before the lookup keeps the group frame from being reported as unknown, and
        // leaves an open frame as it is.
        if (wire::mid(dump.address) == kGroupFrame)
            return nullptr;
        if (!m_memory.patch(wire::mid(dump.address), wire::low(dump.address)))
            return "no such frame";
        if (high == wire::kFooter)
            return finishFrame(dump.address);
        // The lookup above has succeeded, so later steps may dereference the patch that this
        // header names. A frame still open is discarded.
        m_arriving = Arriving{dump.address};
        return nullptr;
    }

    // Inside a frame a block must belong to it and have the stored size. It waits in `m_arriving`,
    // so the memory stays unchanged until the footer.
    if (m_arriving) {
        const Patch& target = *m_memory.patch(wire::mid(m_arriving->header), wire::low(m_arriving->header));
        const auto block = target.find(dump.address);
        if (block == target.end() || block->second.size() != dump.data.size())
            return "no such block in this frame";
        // A block sent twice replaces its first copy and is counted once, so it cannot stand in
        // for a missing one in `finishFrame`.
        m_arriving->blocks[dump.address].assign(dump.data.begin(), dump.data.end());
        return nullptr;
    }

    Bytes* block = m_memory.editableBlock(dump.address);
    if (!block || block->size() != dump.data.size())
        return "no such block";
    // A lone block is written directly, without passing through `setParameter` and the changes
    // that follow from it.
    block->assign(dump.data.begin(), dump.data.end());
    return nullptr;
}

const char* Synthesizer::finishFrame(model::Address footer)
{
    const std::uint8_t frame = wire::mid(footer);
    // The exchange closes the frame whatever the outcome, so after a wrong footer the sender must
    // start again with a header.
    std::optional<Arriving> arrived = std::exchange(m_arriving, std::nullopt);
    if (!arrived || arrived->header != wire::address(wire::kHeader, frame, wire::low(footer)))
        return "footer without its header";
    // The dump that spoiled the frame was reported when it came, so the footer adds no second
    // line.
    if (arrived->spoiled)
        return nullptr;

    Patch& target = *m_memory.patch(frame, wire::low(footer));
    // `handleDump` admits only addresses that the target holds, so equal counts mean that no block
    // is missing.
    if (arrived->blocks.size() != target.size())
        return "blocks missing from the frame";
    target = std::move(arrived->blocks);
    // Receiving a current voice also selects it, so later requests for this frame are answered and
    // those for the other two are not.
    if (isCurrentVoice(frame))
        m_editedVoice = frame;
    return nullptr;
}

void Synthesizer::answerIdentity()
{
    if (m_fault == Fault::NoIdentity)
        return;
    Bytes reply = wire::identityReply(answeringDevice());
    if (m_fault == Fault::WrongIdentity)
        ++reply[kIdentityModelByte];
    // The delay also holds back what is queued afterwards, because `queue` counts from the last
    // answer's due time.
    queue(std::move(reply), m_fault == Fault::LateIdentity ? kLateIdentityDelay : 0s);
}

void Synthesizer::answerFrame(std::uint8_t frame, std::uint8_t number, const Patch& patch)
{
    const auto blocks = Memory::blocksOf(frame);
    // A victim is picked even without a fault; its block then goes through `spoiledDump`, which
    // returns it intact. Without a victim the comparison below is true for each block, and the
    // frame goes out whole.
    const std::optional<std::size_t> victim = victimIn(blocks);

    queue(wire::dump(answeringDevice(), wire::address(wire::kHeader, frame, number), {}));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const model::Address address = blocks[i].address;
        const Bytes& data = patch.at(address);
        if (i != victim)
            queue(wire::dump(answeringDevice(), address, data));
        else if (m_fault == Fault::StopMidway)
            return;
        else if (m_fault == Fault::RepeatBlock)
            queue(wire::dump(answeringDevice(), blocks[i - 1].address, patch.at(blocks[i - 1].address)));
        else if (m_fault != Fault::DropBlock)
            queue(spoiledDump(address, data));
    }
    queue(wire::dump(answeringDevice(), wire::address(wire::kFooter, frame, number), {}));
}

std::optional<std::size_t> Synthesizer::victimIn(std::span<const model::Block> blocks) const
{
    if (m_fault == Fault::RepeatBlock && m_repeated) {
        // The victim is the block after the repeated one. If that one is absent or last, nothing
        // can be replaced.
        const auto repeated = std::ranges::find(blocks, *m_repeated, &model::Block::address);
        if (repeated == blocks.end() || repeated + 1 == blocks.end())
            return std::nullopt;
        return static_cast<std::size_t>(repeated + 1 - blocks.begin());
    }
    // A repeat needs a block before the middle one.
    const std::size_t fewest = m_fault == Fault::RepeatBlock ? 2 : 1;
    // Of five blocks the victim is index 2. For a repeat the index is at least 1, so `answerFrame`
    // can step back to the block before it.
    return blocks.size() < fewest ? std::nullopt : std::optional(blocks.size() / 2);
}

Bytes Synthesizer::spoiledDump(model::Address address, ByteView data) const
{
    // Only the count is wrong: `wire::dump` computes the checksum over the false count, so it
    // still matches.
    if (m_fault == Fault::BadCount)
        return wire::dump(answeringDevice(), address, data, data.size() - 1);
    // Count and checksum both fit the shortened data, so only a check against the known block size
    // can notice.
    if (m_fault == Fault::ShortBlock)
        return wire::dump(answeringDevice(), address, data.first(data.size() - 1));

    Bytes bytes = wire::dump(answeringDevice(), address, data);
    // The checksum stands just before the end byte. Flipping its lowest bit keeps it a valid data
    // byte.
    if (m_fault == Fault::BadChecksum)
        bytes[bytes.size() - 2] ^= 1;
    return bytes;
}

void Synthesizer::queue(Bytes bytes, std::chrono::microseconds delay)
{
    if (m_fault == Fault::Silent)
        return;
    // Each answer follows the one before it, so due times never fall while the clock does not go
    // back. Two dumps queued at once on an empty queue are due after 50 and 100 µs. The clock is
    // called with the mutex held and must not call back into this object.
    const Time free = m_answers.empty() ? m_clock() : std::max(m_clock(), m_answers.back().due);
    m_answers.push_back(
        {free + delay + (m_fault == Fault::Slow ? kSlowMessageGap : kMessageGap), std::move(bytes)});
}

int Synthesizer::answeringDevice() const
{
    // Device 15 wraps round to 0.
    return m_fault == Fault::OtherDeviceNumber ? (m_deviceNumber + 1) % kDeviceNumbers : m_deviceNumber;
}

std::vector<Bytes> Synthesizer::takeAnswers()
{
    const std::scoped_lock lock(m_mutex);
    std::vector<Bytes> due;
    // The time is read once, so an answer that falls due during the loop waits for the next call.
    for (const Time now = m_clock(); !m_answers.empty() && m_answers.front().due <= now;
         m_answers.pop_front())
        due.push_back(std::move(m_answers.front().bytes));
    return due;
}

std::optional<Synthesizer::Time> Synthesizer::nextAnswerTime() const
{
    const std::scoped_lock lock(m_mutex);
    return m_answers.empty() ? std::nullopt : std::optional(m_answers.front().due);
}

void Synthesizer::setDeviceNumber(int number)
{
    const std::scoped_lock lock(m_mutex);
    m_deviceNumber = number;
}

void Synthesizer::setFault(Fault fault, std::optional<model::Address> repeated)
{
    const std::scoped_lock lock(m_mutex);
    m_fault = fault;
    // A call without `repeated` clears an earlier choice.
    m_repeated = repeated;
}

void Synthesizer::editVoice(std::uint8_t frame)
{
    const std::scoped_lock lock(m_mutex);
    m_editedVoice = frame;
}

std::optional<std::uint8_t> Synthesizer::multiByte(model::Address address) const
{
    const std::scoped_lock lock(m_mutex);
    const auto byte = Memory::bytesAt(m_memory.multi(), address, 1);
    return byte.empty() ? std::nullopt : std::optional(byte.front());
}

bool Synthesizer::setMultiByte(model::Address address, std::uint8_t value)
{
    const std::scoped_lock lock(m_mutex);
    const auto byte = Memory::bytesAt(m_memory.multi(), address, 1);
    if (byte.empty() || value > wire::kDataMask)
        return false;
    // Goes through `setParameter` first for its consequences. It refuses a byte that is only part
    // of a longer parameter, and that byte is then written alone.
    if (!m_memory.setParameter(address, {&value, 1}))
        byte.front() = value;
    return true;
}

Patch Synthesizer::patch(std::uint8_t frame, int number) const
{
    const std::scoped_lock lock(m_mutex);
    const Patch* found = m_memory.patch(frame, number);
    return found ? *found : Patch();
}

Memory Synthesizer::memory() const
{
    const std::scoped_lock lock(m_mutex);
    return m_memory;
}

void Synthesizer::setMemory(Memory memory)
{
    const std::scoped_lock lock(m_mutex);
    // Only the stored data is replaced; queued answers, an open frame and the edited voice stay.
    m_memory = std::move(memory);
}

void Synthesizer::setRecording(bool on)
{
    const std::scoped_lock lock(m_mutex);
    m_recording = on;
}

std::vector<Bytes> Synthesizer::received() const
{
    const std::scoped_lock lock(m_mutex);
    return m_received;
}

void Synthesizer::forgetReceived()
{
    const std::scoped_lock lock(m_mutex);
    m_received.clear();
}

std::vector<std::string> Synthesizer::malformed() const
{
    const std::scoped_lock lock(m_mutex);
    return m_malformed;
}

} // namespace instrument
