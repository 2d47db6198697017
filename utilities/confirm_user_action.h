#pragma once

#include "platform/interface.h"

class QObject;

namespace NS_Utilities {

/// Lets the owner of a control refuse a change before it is made.
class KV_INTERFACE IConfirmUserAction {
public:
    virtual ~IConfirmUserAction() = default;

    /// [GUI thread] 0 allows the change.
    virtual int confirmChange(QObject* asker, int oldValue, int newValue) = 0;
};

} // namespace NS_Utilities
