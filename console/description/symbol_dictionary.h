#pragma once

#include "console/export.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>

/// A parameter's symbol and its address. A word above 255 holds the high and middle byte of a fixed block.
/// Any other is the high byte of a repeated block, whose middle byte (part, element or key) the caller adds.
struct PRM_SYMBOL {
    std::string_view name;
    std::uint16_t word = 0;
    std::uint8_t offset = 0; ///< The low address byte.
    std::int32_t size = 1;
};

/// All zeros is a real address, that of the master volume.
struct SymbolAddress {
    std::uint16_t word = 0;
    std::uint8_t offset = 0;
    std::uint8_t size = 0;

    friend bool operator==(const SymbolAddress&, const SymbolAddress&) = default;
};

/// The rows of each table, by the table's name. No table is empty.
using SymbolDictionary = std::map<std::string_view, std::span<const PRM_SYMBOL>>;

/// [any thread] Generated from the tables in `definitions/`, and constant.
KVCONSOLE_EXPORT const SymbolDictionary& multiBlockSymbols();
KVCONSOLE_EXPORT const SymbolDictionary& voiceBlockSymbols();

/// [any thread] Take and give back one use of the multi's dictionary. Both return the new number of uses.
KVCONSOLE_EXPORT int acquireSymbolMap();
KVCONSOLE_EXPORT int releaseSymbolMap();

/// [any thread] Finds a row of the multi's dictionary by its exact names; without a parameter, the table's
/// first row. Fails and leaves `out` alone when there is none, or while nobody holds a use.
KVCONSOLE_EXPORT bool lookupSymbol(SymbolAddress& out, std::string_view table,
                                   std::optional<std::string_view> parameter = std::nullopt);
