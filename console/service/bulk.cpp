/*
 * Holds the bulk definition tables and the state of the one running transfer. attach must come
 * first: loadDefinition fails without the formats, and state and stopBulk take the lock of the
 * attached map.
 */
#include "console/service/bulk.h"

#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"

void CBulk::attach(CPrmCtrl& map, CEditorBlk& blocks, CVceMem& voices, const CMidiFormat& formats)
{
    m_map = &map;
    m_blocks = &blocks;
    m_voices = &voices;
    m_formats = &formats;
    // Started here because requestStep reads the elapsed time, which is undefined for a timer that
    // was never started.
    m_sinceReport.start();
}

bool CBulk::loadDefinition(const QString& path)
{
    clearTables();
    auto loaded = m_formats ? BulkTables::load(path, *m_formats) : std::nullopt;
    if (loaded)
        m_tables = std::move(*loaded);
    return loaded.has_value();
}

QString CBulk::bulkOutName(int bank) const
{
    const BULKOUT* found = elementAt(m_tables.banks, bank);
    return found ? found->name : QString();
}

const BULKOUTITEM* CBulk::currentListItem(int index) const
{
    return elementAt(m_tables.currentList, index);
}

const HEADERCTR* CBulk::multipleHeader(int bank) const
{
    const BULKOUT* found = elementAt(m_tables.banks, bank);
    return found && found->multipleHeader ? &*found->multipleHeader : nullptr;
}

const HEADERCTR* CBulk::multipleFooter(int bank) const
{
    const BULKOUT* found = elementAt(m_tables.banks, bank);
    return found && found->multipleFooter ? &*found->multipleFooter : nullptr;
}

BulkState CBulk::state() const
{
    const auto locked = m_map->lock();
    // A reception that has failed still counts for as long as it is kept.
    return m_reception ? m_reception->kind() : m_transmission.state;
}

void CBulk::stopBulk()
{
    disconnect();
    const auto locked = m_map->lock();
    m_reception.reset();
    // A fresh transmission is idle, so state answers BulkIdle from here on.
    m_transmission = {};
}
