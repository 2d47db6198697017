/*
 * Turns a whole memory into one run of dumps and back. Both directions walk the frames with the
 * same `everyFrame`, so the reader expects exactly the order that the writer produced, and a
 * change of that order makes earlier dumps unreadable. Writing appends a header, the blocks and a
 * footer for each frame; reading hands the address and size that must come next to `DumpReader`,
 * and gives up at the first mismatch.
 */
#include "standins/instrument/memory_dumps.h"

#include "standins/instrument/wire.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace instrument {
namespace {

constexpr int kKeptDevice = 0;
constexpr std::uint8_t kEnd = 0xF7;

/// Whether every visit succeeded; stops at the first that does not.
bool everyFrame(const std::function<bool(const model::Memory& kind, std::uint8_t number)>& visit)
{
    for (const model::Memory& kind : model::memories()) {
        for (std::size_t number = 0; number < kind.contents.size(); ++number) {
            if (!visit(kind, static_cast<std::uint8_t>(number)))
                return false;
        }
    }
    return true;
}

/// Takes the dumps one after the other, each against what must come next.
class DumpReader {
public:
    explicit DumpReader(ByteView dumps)
        : m_rest(dumps)
    {}

    /// The data of the next dump, if it is a sound one at the address with that many bytes.
    std::optional<ByteView> take(model::Address address, std::size_t size)
    {
        // No data byte of a sound dump can end it.
        const auto end = std::ranges::find(m_rest, kEnd);
        // A remainder without an end byte is a dump cut short, or nothing at all where another was
        // due.
        if (end == m_rest.end())
            return std::nullopt;
        const ByteView message = m_rest.first(static_cast<std::size_t>(end - m_rest.begin()) + 1);
        // The message is consumed before it is checked, so a failed take cannot be tried again
        // with another address; the caller has to give up.
        m_rest = m_rest.subspan(message.size());

        const wire::Message dump = wire::parse(message, kKeptDevice);
        // `wire::parse` reports a dump for another device number as not for us, so it fails here
        // on its kind.
        if (dump.kind != wire::Message::Kind::Dump || dump.flaw || dump.address != address
            || dump.data.size() != size)
            return std::nullopt;
        return dump.data;
    }

    bool atEnd() const { return m_rest.empty(); }

private:
    ByteView m_rest;
};

model::Address headerOf(const model::Memory& kind, std::uint8_t number)
{
    // The multi, frame 60 and number 0, gets the header 0E6000 and the footer 0F6000.
    return wire::address(wire::kHeader, kind.frame, number);
}

model::Address footerOf(const model::Memory& kind, std::uint8_t number)
{
    return wire::address(wire::kFooter, kind.frame, number);
}

} // namespace

Bytes dumpsOf(const Memory& memory)
{
    Bytes dumps;
    const auto append = [&](model::Address address, ByteView data) {
        std::ranges::copy(wire::dump(kKeptDevice, address, data), std::back_inserter(dumps));
    };
    everyFrame([&](const model::Memory& kind, std::uint8_t number) {
        const Patch& patch = *memory.patch(kind.frame, number);
        append(headerOf(kind, number), {});
        for (const model::Block& block : kind.blocks)
            append(block.address, patch.at(block.address));
        append(footerOf(kind, number), {});
        return true;
    });
    return dumps;
}

std::optional<Memory> memoryFromDumps(ByteView dumps)
{
    Memory memory;
    DumpReader reader(dumps);
    const bool whole = everyFrame([&](const model::Memory& kind, std::uint8_t number) {
        if (!reader.take(headerOf(kind, number), 0))
            return false;
        Patch& patch = *memory.patch(kind.frame, number);
        for (const model::Block& block : kind.blocks) {
            Bytes& stored = patch.at(block.address);
            // The expected size comes from the power-on state in `memory`, so a restored block
            // keeps its length.
            const std::optional<ByteView> data = reader.take(block.address, stored.size());
            if (!data)
                return false;
            stored.assign(data->begin(), data->end());
        }
        return reader.take(footerOf(kind, number), 0).has_value();
    });
    // The frames read so far are only in the local memory, so a failure midway never hands the
    // caller a half-restored one.
    if (!whole || !reader.atEnd())
        return std::nullopt;
    return memory;
}

} // namespace instrument
