#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>

// Indexes and offsets come from files and messages, so every table is reached through one of these.

/// The element, or null for an index outside the table.
template <class Table>
auto* elementAt(Table& table, std::ptrdiff_t index)
{
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}

/// `count` elements from `offset` on, or nothing unless all of them lie inside the table.
template <class Table>
auto sliceOf(Table& table, std::ptrdiff_t offset, std::ptrdiff_t count)
{
    const std::span all(std::data(table), std::size(table));
    const bool inside = offset >= 0 && count >= 0 && count <= std::ssize(all) - offset;
    return inside ? std::optional(all.subspan(offset, count)) : std::nullopt;
}
