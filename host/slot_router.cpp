/*
 * Sends a menu choice on with its extension's index and descriptor and the modifier state read at
 * that moment.
 */
#include "host/slot_router.h"

#include "utilities/gui_state.h"

TSlotRouter::TSlotRouter(TAddOnDescriptor& desc, Q_UINT32 index, QObject* parent)
    : QObject(parent)
    , m_desc(desc)
    , m_index(index)
{}

void TSlotRouter::menuActionRouter()
{
    emit trigger_editor_helper(m_index, &m_desc, NS_Utilities::modifierState());
}
