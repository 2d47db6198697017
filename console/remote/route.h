#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

/// A way through the window trees: the tree, then one entry for each level, then the end mark.
struct Route {
    using Entries = std::span<const std::int8_t>;

    static constexpr std::int8_t kEnd = -1;
    static constexpr int kMaxLength = 15;

    /// All zeros and no end mark at first, so that a cut anywhere leads to the first window of a tree.
    std::array<std::int8_t, kMaxLength + 1> bytes{};

    /// Takes at most `kMaxLength` entries.
    static Route of(Entries entries)
    {
        const int length = std::min(static_cast<int>(entries.size()), kMaxLength);
        Route route;
        std::ranges::copy(entries.first(length), route.bytes.begin());
        return route.cutTo(length);
    }

    /// Nothing for a route without an end mark.
    std::optional<int> length() const
    {
        const auto end = std::ranges::find(bytes, kEnd);
        return end == bytes.end() ? std::nullopt : std::optional(static_cast<int>(end - bytes.begin()));
    }

    Route cutTo(int entries) const
    {
        Route cut = *this;
        cut.bytes.at(entries) = kEnd;
        return cut;
    }

    int tree() const { return bytes[0]; }

    /// The entries below the tree; none without an end mark.
    Entries levels() const { return Entries(bytes).subspan(1, std::max(length().value_or(1), 1) - 1); }
};
