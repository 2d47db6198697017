/*
 * Joins a transmit action to the progress dialog: EX_execute calls transmit, which sets up the
 * progress links and then calls back startTransmit, where the action sends.
 */
#pragma once

#include "addons/common/dialogs_editor_extensions.h"
#include "addons/dialogs/transmit_actions.h"
#include "addons/dialogs/transmitting_dialog.h"

#include <memory>

/// Runs a transmit action and shows its progress.
class TransmitProgressIEditorExtensions final : public DialogsIEditorExtensions<TransmittingDialog> {
public:
    // The action must not be null, since startTransmit calls it unchecked.
    TransmitProgressIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services,
                                      std::unique_ptr<ITransmitAction> action, QWidget* parent)
        : DialogsIEditorExtensions(owner, services, parent)
        , m_action(std::move(action))
    {}

    HRESULT EX_execute() override
    {
        transmit();
        return S_OK;
    }

    bool startTransmit() override { return m_action->transmit(memoryAPI()); }

private:
    const std::unique_ptr<ITransmitAction> m_action;
};
