#pragma once

#include "console/description/bulk_tables.h"

class CEditorBlk;
class CPrmCtrl;
class CVceMem;

/// The bulk dumps of one parameter map.
class KVCONSOLE_EXPORT CBulk {
public:
    /// Where the voice in the edit buffer came from.
    struct EditBufferSource {
        static constexpr int kNone = -1;

        int type = kNone; ///< The voice type, which is also its index in the current list.
        int category = kNone;
        int voice = kNone;
    };

    /// Before `loadDefinition`. All four outlive this object.
    void attach(CPrmCtrl& map, CEditorBlk& blocks, CVceMem& voices, const CMidiFormat& formats);

    /// After a failure every table is empty.
    bool loadDefinition(const QString& path);
    void clearTables() { m_tables = {}; }
    const BulkTables& tables() const { return m_tables; }

    int bulkRequestCount() const { return static_cast<int>(m_tables.requests.entries.size()); }
    int bulkOutCount() const { return static_cast<int>(m_tables.banks.size()); }

    // Empty, null or false for an index outside the table.
    QString bulkOutName(int bank) const;
    const BULKOUTITEM* currentListItem(int index) const;
    const HEADERCTR* multipleHeader(int bank) const;
    const HEADERCTR* multipleFooter(int bank) const;
    bool hasMultipleHeader(int bank) const { return multipleHeader(bank) != nullptr; }
    bool hasMultipleFooter(int bank) const { return multipleFooter(bank) != nullptr; }

    /// [map's lock]
    EditBufferSource editBufferSource() const { return m_editBufferSource; }
    void setEditBufferSource(const EditBufferSource& source) { m_editBufferSource = source; }

private:
    CPrmCtrl* m_map = nullptr;
    CEditorBlk* m_blocks = nullptr;
    CVceMem* m_voices = nullptr;
    const CMidiFormat* m_formats = nullptr;
    BulkTables m_tables;
    EditBufferSource m_editBufferSource;
};
