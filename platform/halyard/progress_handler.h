#pragma once

#include "platform/unknown.h"

/// The host's display of a total recall. Calls come on any thread.
class KV_INTERFACE IHxClientProgressHandler : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x9B2DCA83, 0x30A7, 0x4B8E, 0xB093, 0x5E5C988A4B13);

    /// `text` is null or valid during the call.
    virtual HRESULT progress(std::uint32_t task, std::uint32_t done, std::uint32_t total,
                             const wchar_t* text) = 0;

    /// Comes only when the recall has failed.
    virtual HRESULT completed(std::uint32_t task, HRESULT result) = 0;
};
