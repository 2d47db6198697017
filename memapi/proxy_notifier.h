#pragma once

#include "memapi/simple_notifier_range.h"

/// A range notifier under a class name of its own.
class KVMEMAPI_EXPORT CProxyNotifier : public CSimpleNotifierRange {
    Q_OBJECT

public:
    using CSimpleNotifierRange::CSimpleNotifierRange;
    ~CProxyNotifier() override;
};
