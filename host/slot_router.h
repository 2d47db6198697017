#pragma once

#include "host/add_on_descriptor.h"
#include "include/mem_api.h"

#include <QObject>

/// Turns the choice of one menu item into a request for its extension.
class TSlotRouter final : public QObject {
    Q_OBJECT

public:
    TSlotRouter(TAddOnDescriptor& desc, Q_UINT32 index, QObject* parent);

public slots:
    void menuActionRouter();

signals:
    void trigger_editor_helper(Q_UINT32 index, TAddOnDescriptor* desc, Q_UINT32 modifierFlags);

private:
    TAddOnDescriptor& m_desc;
    const Q_UINT32 m_index;
};
