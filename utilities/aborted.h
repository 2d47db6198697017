#pragma once

#include "platform/status.h"

namespace NS_Utilities {

/// The platform's code for an operation that the user cancelled.
inline constexpr HRESULT kCancelledByUser = 1223;

/// Whether the status says that the user cancelled.
constexpr bool aborted(HRESULT status)
{
    return status == kCancelledByUser || status == E_ABORT;
}

} // namespace NS_Utilities
