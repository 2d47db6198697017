/*
 * Finds the cache server above a widget, and keeps one entry per key there. The search starts at
 * the parent, so a server does not find itself.
 */
#include "widgets/cache_server.h"

#include "widgets/ancestors.h"

TCacheServer::~TCacheServer() = default;

TCacheServer* TCacheServer::above(const QWidget& widget)
{
    return dynamic_cast<TCacheServer*>(widgets::nearestWith<TCacheServer>(widget.parentWidget()));
}

QString TCacheServer::namespaceOf(const QWidget& widget)
{
    const QWidget* server = widgets::nearestWith<TCacheServer>(widget.parentWidget());
    return server ? server->windowTitle() : QString();
}

std::shared_ptr<TCachedData> TCacheServer::shareData(const QString& key,
                                                     const std::shared_ptr<TCachedData>& entry)
{
    if (!entry)
        return nullptr;

    const std::scoped_lock lock(m_mutex);
    const auto& cached = m_entries.try_emplace(key, entry).first->second;
    // Cleared only after the insertion, so `key` may refer to the entry's own key. A second offer
    // under the same key returns the first entry, with a count of 2.
    cached->key.clear();
    ++cached->shareCount;
    return cached;
}
