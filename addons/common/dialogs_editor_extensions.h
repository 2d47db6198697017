#pragma once

#include "addons/common/open_extension.h"
#include "addons/common/owned_extension.h"
#include "include/add_on_ids.h"

#include <QDialog>

/// Makes a modal dialog an extension. `T` is constructed from its parent and has `execute()`; it may declare
/// the virtual operations `memoryAPI` and `setupDialog`, which are then replaced.
template <class T>
class DialogsIEditorExtensions : public T, public OwnedExtension {
public:
    DialogsIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services, QWidget* parent,
                             const char* name = nullptr)
        : T(parent)
        , OwnedExtension(owner)
        , m_services(services)
    {
        if (name)
            this->setObjectName(name);
        this->setModal(true);
        this->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    }

    HRESULT EX_execute() override
    {
        this->execute();
        return S_OK;
    }

    // Whether these two override anything depends on `T`.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_GCC("-Wsuggest-override")
    QT_WARNING_DISABLE_CLANG("-Wsuggest-override")
    QT_WARNING_DISABLE_CLANG("-Winconsistent-missing-override")
    // NOLINTBEGIN(modernize-use-override)
    virtual IMemAPI* memoryAPI() const { return attachedMemAPI(); }
    virtual void setupDialog() { openExtension(m_services, GUID_DialogsAddOn, ExtensionIndex::kSetup); }
    // NOLINTEND(modernize-use-override)
    QT_WARNING_POP

private:
    IClientServices* const m_services;
};
