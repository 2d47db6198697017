/*
 * Loads lists of typed addresses and hands them out by position. `setMidiFormat` has to come
 * first, because the formats tell how many bytes each address takes.
 */
#include "console/description/blk_adrs.h"

#include "console/description/address_fields.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"

bool CBlkAdrs::load(const QString& path)
{
    clear();
    // Without formats, loading fails and leaves the object empty.
    return m_formats && tryLoad([&] {
               const DefinitionFile file(path);
               for (const DefinitionSection& section : file.sectionsListedIn("bank_block_adrs_list")) {
                   LIBVCEDATA list;
                   for (DefinitionRecord& row : section.records())
                       list.push_back(readTypedAddress(row, *m_formats));
                   m_lists.push_back(std::move(list));
               }
           });
}

std::span<const LIBVCEDATA_ADRS> CBlkAdrs::addresses(int list) const
{
    // The span looks into `m_lists`, so the next `load` or `clear` invalidates it; `address`
    // returns a copy, which lasts.
    if (const LIBVCEDATA* rows = elementAt(m_lists, list))
        return *rows;
    return {};
}

std::optional<LIBVCEDATA_ADRS> CBlkAdrs::address(int list, int row) const
{
    const auto rows = addresses(list);
    const LIBVCEDATA_ADRS* found = elementAt(rows, row);
    return found ? std::optional(*found) : std::nullopt;
}
