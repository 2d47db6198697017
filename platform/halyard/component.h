#pragma once

#include "platform/unknown.h"

class IHxClientProgressHandler;
class IHxEventOutput;

/// The face of a component that the host creates. Any thread may call.
class KV_INTERFACE IHxInitialise : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0xF065BEFC, 0xEA4F, 0x40F6, 0x8108, 0x1F85F5348C25);

    /// The component holds `host` and `output` until `Uninitialise`, and may call them before it returns. It
    /// clears the bits of `flags` that it does not serve.
    virtual HRESULT Initialise(IUnknown* host, IHxEventOutput* output, std::uint32_t reserved1,
                               std::uint32_t reserved2, std::uint32_t* flags) = 0;
    virtual HRESULT Uninitialise() = 0;
};

/// What a component offers its host besides the page. Any thread may call. Texts come in task memory that
/// the caller frees.
class KV_INTERFACE IHxServices : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x718A003D, 0x8CE4, 0x45D9, 0x9704, 0xFE80B2AA595D);

    /// Blocks until the recall has ended, so events must keep coming from another thread. `features` 0 is
    /// all.
    virtual HRESULT TotalRecall(bool upload, IHxClientProgressHandler* handler, std::uint32_t features) = 0;

    virtual HRESULT NumberText(std::int32_t number, wchar_t** out) = 0;
    virtual HRESULT CancelRecall() = 0;

    /// URLs of the component's two icons.
    virtual HRESULT GetImages(wchar_t** offImage, wchar_t** onImage) = 0;

    /// `names` lists the features, separated by ";". Each pointer may be null.
    virtual HRESULT GetRecallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected,
                                        bool* offline, std::uint32_t* last) = 0;
};
