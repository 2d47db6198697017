#pragma once

#include "platform/unknown.h"

struct tagHxMSG {
    GUID id;
};

/// Ports have come or gone.
inline constexpr GUID kHxPortConfigurationChanged =
    makeGuid(0xEBE3D09F, 0x8A69, 0x48D2, 0xBE97, 0xF4B44C4506AF);

/// The property `kHxConsolePortProperty` has changed.
inline constexpr GUID kHxConsolePortChanged = makeGuid(0x07CDCD1B, 0xD963, 0x4083, 0xABD5, 0x38F982E3DB4C);

/// The component's end of the host's connection point.
class KV_INTERFACE IHxNotificationSink : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0x9BD38559, 0x4CB3, 0x4FEA, 0xAD1D, 0x6FD589DE310F);

    /// [any thread]
    virtual HRESULT OnNotify(const tagHxMSG& message) = 0;
};
