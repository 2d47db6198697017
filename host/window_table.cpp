/*
 * Keeps the record of windows apart from the index of keys, so a window can stay recorded while
 * its key is free or names another.
 */
#include "host/window_table.h"

#include <QWidget>

bool WindowTable::add(QWidget* window, const WindowKey& key)
{
    m_entries.insert(window, {window, key});
    if (find(key))
        return false;
    m_byKey.insert(key.toString(), window);
    return true;
}

void WindowTable::retire(const QObject* window)
{
    if (holdsKey(window))
        m_byKey.remove(m_entries[window].key.toString());
}

void WindowTable::forget(const QObject* window)
{
    retire(window);
    m_entries.remove(window);
}

QList<QWidget*> WindowTable::windows() const
{
    QList<QWidget*> all;
    for (const Entry& entry : m_entries)
        all.append(entry.window);
    return all;
}

void WindowTable::setClosedGeometry(const QObject* window, const QRect& geometry)
{
    if (holdsKey(window))
        m_closedGeometries.insert(m_entries[window].key.toString(), geometry);
}

bool WindowTable::holdsKey(const QObject* window) const
{
    const Entry entry = m_entries.value(window);
    // A second window added under a taken key fails this test, so retiring it leaves the first
    // one's key alone.
    return entry.window && find(entry.key) == entry.window;
}
