/*
 * Counts the users of the multi's symbol dictionary and answers lookups only while there are some.
 * The dictionary is constant, so the atomic count is the only state that changes.
 */
#include "console/description/symbol_dictionary.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> useCount = 0;

} // namespace

int acquireSymbolMap()
{
    return ++useCount;
}

int releaseSymbolMap()
{
    // A release too many must not cancel the next user's use.
    int uses = useCount;
    // A failed exchange reloads `uses`, so the test against zero is repeated with the current
    // count.
    while (uses > 0 && !useCount.compare_exchange_weak(uses, uses - 1)) {
    }
    return std::max(uses - 1, 0);
}

bool lookupSymbol(SymbolAddress& out, std::string_view table, std::optional<std::string_view> parameter)
{
    const SymbolDictionary& dictionary = multiBlockSymbols();
    const auto found = dictionary.find(table);
    if (useCount == 0 || found == dictionary.end())
        return false;

    const auto rows = found->second;
    const auto row = parameter ? std::ranges::find(rows, *parameter, &PRM_SYMBOL::name) : rows.begin();
    if (row == rows.end())
        return false;

    out = {row->word, row->offset, static_cast<std::uint8_t>(row->size)};
    return true;
}
