#pragma once

#include "widgets/cached_data.h"

#include <map>
#include <memory>
#include <mutex>

class QWidget;

/// Mix-in of a container widget whose descendants share their pictures.
class KVWIDGETS_EXPORT TCacheServer {
public:
    virtual ~TCacheServer();

    /// The nearest ancestor that is a cache server, or null.
    static TCacheServer* above(const QWidget& widget);

    /// The prefix of the widget's keys in `QPixmapCache`: that ancestor's window title. Empty means that the
    /// widget caches nothing.
    static QString namespaceOf(const QWidget& widget);

    /// [any thread] The entry to use from now on: the first one that was offered under the key. Null for
    /// null.
    std::shared_ptr<TCachedData> shareData(const QString& key, const std::shared_ptr<TCachedData>& entry);

private:
    std::mutex m_mutex;
    std::map<QString, std::shared_ptr<TCachedData>> m_entries;
};
