#pragma once

#include "platform/unknown.h"

/// Makes the objects of one class of a component library. Any thread may call.
class KV_INTERFACE IClassFactory : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x16F22B01, 0x9F36, 0x4327, 0x9F3F, 0xB33313B17DBF);

    /// `outer` is the aggregating object, or null.
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) = 0;

    /// 1 keeps the library loaded; any other value undoes one such call.
    virtual HRESULT LockServer(int lock) = 0;
};

// The entry points of a component library, as a host finds them by name.
using DllGetClassObjectFunction = HRESULT(const CLSID& classId, const IID& iid, void** out);
using DllCanUnloadNowFunction = HRESULT();
using DllRegisterServerFunction = HRESULT();
using DllUnregisterServerFunction = HRESULT();
