#pragma once

#include "include/editor_extensions.h"

/// The part of `IEditorExtensions` that is the same for panels, dialogs and commands: an owner, an attached
/// memory API and no private data. Owns nothing.
class OwnedExtension : public IEditorExtensions {
public:
    HRESULT savePrivateData(QVariant*) override { return S_OK; }
    HRESULT loadPrivateData(const QVariant*) override { return S_OK; }

    HRESULT EX_setMemAPI(IMemAPI* api) override
    {
        if (api == m_api)
            return S_OK;
        m_api = api;
        if (api)
            bindTo(*api);
        return S_OK;
    }

    HRESULT EX_execute() override { return E_NOTIMPL; }

    HRESULT EX_owner(IGenericEditorPluginInterface** out) override
    {
        setOptional(out, m_owner);
        return toStatus(out && m_owner);
    }

protected:
    explicit OwnedExtension(IGenericEditorPluginInterface* owner)
        : m_owner(owner)
    {}

    /// Null until `EX_setMemAPI`.
    IMemAPI* attachedMemAPI() const { return m_api; }

    /// Runs when another memory API has been attached.
    virtual void bindTo(IMemAPI&) {}

private:
    IGenericEditorPluginInterface* const m_owner;
    IMemAPI* m_api = nullptr;
};
