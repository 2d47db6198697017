/*
 * Declares the object behind the component's recall interface, which keeps no state besides its
 * way back to the component.
 */
#pragma once

#include "platform/com_object.h"
#include "platform/halyard/component.h"

class CompIHxInitialise;

/// Total recall, and what the host needs to offer it.
class CompIHxServices final : public ComObject<IHxServices> {
public:
    explicit CompIHxServices(CompIHxInitialise& component);

    HRESULT TotalRecall(bool upload, IHxClientProgressHandler* handler, std::uint32_t features) override;
    HRESULT NumberText(std::int32_t number, wchar_t** out) override;
    /// Always answers `E_ABORT`.
    HRESULT CancelRecall() override;
    HRESULT GetImages(wchar_t** offImage, wchar_t** onImage) override;
    HRESULT GetRecallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected, bool* offline,
                                std::uint32_t* last) override;

private:
    // The component owns this object through a `unique_ptr` that it never reseats, so the
    // reference stays valid for the object's whole life.
    CompIHxInitialise& m_component;
};
