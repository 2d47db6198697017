/*
 * Answers the host's calls that are the same for every add-on and leaves the differences to
 * `describe`, `create` and `extensionOf`. Records leave as heap objects and come back through
 * `FreeExtensionInfo`. The services pointer that `Initialise` stores is what `services()` hands
 * out later.
 */
#include "addons/common/add_on.h"

#include "include/editor_extensions.h"

#include <QWidget>

#include <new>

AddOn::AddOn(const QUuid& id, int extensionCount)
    : m_id(id)
    , m_extensionCount(extensionCount)
{}

HRESULT AddOn::Initialise(IMemAPI*, IClientServices* services)
{
    m_services = services;
    return S_OK;
}

int AddOn::GetExtensionCount(HRESULT* status)
{
    setOptional(status, S_OK);
    return m_extensionCount;
}

ExtensionInfo* AddOn::GetExtensionInfo(unsigned index, HRESULT* status)
{
    std::optional<ExtensionInfo> description = describe(index);
    // A refused index and a failed allocation end alike, with null and a failure status.
    ExtensionInfo* info = description ? new (std::nothrow) ExtensionInfo(std::move(*description)) : nullptr;
    if (info)
        info->addOnId = m_id;
    setOptional(status, toStatus(info != nullptr));
    return info;
}

ExtensionInfo* AddOn::GetExtensionInfoAlt(unsigned index, HRESULT* status)
{
    return GetExtensionInfo(index, status);
}

HRESULT AddOn::FreeExtensionInfo(ExtensionInfo* info)
{
    if (!info)
        return E_FAIL;
    delete info;
    return S_OK;
}

QWidget* AddOn::CreateExtension(unsigned windowIndex, HRESULT* status)
{
    // The status is set before `create` runs, so a null window still comes with `S_OK`.
    setOptional(status, S_OK);
    return create(windowIndex);
}

IEditorExtensions* AddOn::QueryExtension(QWidget* window, HRESULT* status)
{
    setOptional(status, S_OK);
    return extensionOf(window);
}

IEditorExtensions* AddOn::extensionOf(QWidget* window) const
{
    return dynamic_cast<IEditorExtensions*>(window);
}
