#pragma once

#include "widgets/export.h"

#include <QString>

/// Base of what widgets share through a `TCacheServer`.
struct KVWIDGETS_EXPORT TCachedData {
    virtual ~TCachedData() = default;

    int shareCount = 0; ///< How often a cache has handed the entry out; never falls.
    QString key;        ///< The key that the owner wants to share under; null once a cache holds the entry.
};
