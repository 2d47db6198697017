/*
 * Loads the header templates from a definition file and answers bounds-checked queries about their
 * rows. A section named in `LibHdrTplList` becomes one template, whose position is its number, and
 * its records become the rows. The old templates go before loading begins, so a failed load does
 * not bring them back.
 */
#include "console/description/hdr.h"

#include "console/description/definition_file.h"
#include "console/description/indexing.h"

namespace {

constexpr int kMaxWidth = 255;

LIBHDRDATA readRow(DefinitionRecord& record)
{
    LIBHDRDATA row;
    row.kind = record.number();
    const int addressLength = record.number();
    row.type = record.number();
    // A length of 0 still leaves two address columns in the record. Without the skip, the width
    // would be read from the first of them.
    if (addressLength == 0) {
        record.skip(2);
    } else {
        row.address = record.address(addressLength);
        row.secondAddress = record.address(addressLength);
    }
    row.width = requireRange(record.number(), 0, kMaxWidth, "width");
    row.displayStyle = record.number();
    row.label = record.text();
    return row;
}

} // namespace

bool CHdr::load(const QString& path)
{
    clear();
    return tryLoad([&] {
        const DefinitionFile file(path);
        for (const DefinitionSection& section : file.sectionsListedIn("LibHdrTplList")) {
            LIBHDRINFO rows;
            for (DefinitionRecord& record : section.records())
                rows.push_back(readRow(record));
            m_templates.push_back(std::move(rows));
        }
    });
}

int CHdr::rowCount(int headerTemplate) const
{
    const LIBHDRINFO* rows = elementAt(m_templates, headerTemplate);
    return rows ? static_cast<int>(rows->size()) : 0;
}

const LIBHDRDATA* CHdr::row(int headerTemplate, int index) const
{
    const LIBHDRINFO* rows = elementAt(m_templates, headerTemplate);
    return rows ? elementAt(*rows, index) : nullptr;
}
