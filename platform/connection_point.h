#pragma once

#include "platform/unknown.h"

/// The subscribers to one interface of notifications. Any thread may call.
class KV_INTERFACE IConnectionPoint : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x02A94E93, 0x65B1, 0x4E07, 0xBDC8, 0xCE90615FDEF6);

    /// Holds a reference to the sink until `Unadvise`. A cookie is never 0.
    virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
};

class KV_INTERFACE IConnectionPointContainer : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0xF6A9C9E9, 0xCF63, 0x417B, 0xAE94, 0x424BB74CEA64);

    /// [any thread] The caller releases the connection point.
    virtual HRESULT FindConnectionPoint(const IID& sinkInterface, IConnectionPoint** out) = 0;
};
