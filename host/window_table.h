#pragma once

#include "host/window_key.h"

#include <QHash>
#include <QRect>

class QObject;
class QWidget;

/// The objects that add-ons have made for the window manager, none of them owned. For the GUI thread.
class WindowTable {
public:
    /// Records the window until `forget`. True when the key was free and now names this window.
    bool add(QWidget* window, const WindowKey& key);
    /// Frees the key of a window that is about to be deleted.
    void retire(const QObject* window);
    /// For a window that is being destroyed.
    void forget(const QObject* window);

    QWidget* find(const WindowKey& key) const { return m_byKey.value(key.toString()); }
    /// Retired ones too.
    QList<QWidget*> windows() const;
    /// 0 for a window that is not recorded.
    int indexOf(const QObject* window) const { return m_entries.value(window).key.index; }

    /// Does nothing for a window that holds no key.
    void setClosedGeometry(const QObject* window, const QRect& geometry);
    /// Null when no window of that key was ever closed.
    QRect closedGeometry(const WindowKey& key) const { return m_closedGeometries.value(key.toString()); }

private:
    struct Entry {
        QWidget* window = nullptr;
        WindowKey key;
    };

    bool holdsKey(const QObject* window) const;

    QHash<const QObject*, Entry> m_entries;
    QHash<QString, QWidget*> m_byKey;
    QHash<QString, QRect> m_closedGeometries;
};
