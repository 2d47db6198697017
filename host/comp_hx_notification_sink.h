#pragma once

#include "platform/com_object.h"
#include "platform/halyard/notifications.h"

class CompIHxInitialise;

/// Follows the host's ports as they come and go, and passes any other notification to the memory API.
class CompIHxNotificationSink final : public ComObject<IHxNotificationSink> {
public:
    explicit CompIHxNotificationSink(CompIHxInitialise& component);

    /// A port change is carried out on the GUI thread. Other threads do not wait for it, and get `S_FALSE`.
    HRESULT OnNotify(const tagHxMSG& message) override;

private:
    bool rereadPorts();

    CompIHxInitialise& m_component;
};
