/*
 * Answers the host's query for property pages with a list of one class id, by which the host can
 * then create the page.
 */
#pragma once

#include "include/class_ids.h"
#include "platform/com_object.h"
#include "platform/property_page.h"
#include "platform/task_memory.h"

/// Names the editor's one page to the host.
class CompISpecifyPropertyPages final : public ComObject<ISpecifyPropertyPages> {
public:
    explicit CompISpecifyPropertyPages(IUnknown* component)
        : ComObject(component)
    {}

    HRESULT GetPages(ClassIdList* out) override
    {
        // A null `out` gets the same answer as a failed allocation. The array is task memory,
        // which passes to the host to free.
        CLSID* const ids = out ? newTaskArray<CLSID>(1) : nullptr;
        if (!ids)
            return E_OUTOFMEMORY;
        *ids = CLSID_QuillonPropertyPage;
        *out = {1, ids};
        return S_OK;
    }
};
