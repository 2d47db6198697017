#pragma once

#include <cstdint>

/// Status of an operation across an interface: negative for a failure.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

/// An awaited reply did not come. The code is positive, so `failed` does not see it.
inline constexpr HRESULT kReplyTimedOut = 1460;

constexpr bool succeeded(HRESULT status)
{
    return status >= 0;
}

constexpr bool failed(HRESULT status)
{
    return status < 0;
}

/// `S_OK` for success or yes, `E_FAIL` for failure or no.
constexpr HRESULT toStatus(bool ok)
{
    return ok ? S_OK : E_FAIL;
}

/// Stores a result through an out-parameter that the caller may have left null.
template <class T, class Value>
constexpr void setOptional(T* out, const Value& value)
{
    if (out)
        *out = value;
}
