#pragma once

#include "platform/unknown.h"
#include "utilities/export.h"

class QString;

/// [any thread] A zero-terminated copy that its receiver frees with `CoTaskMemFree`; null when memory is
/// exhausted. A null text gives an empty copy.
KVUTILITIES_EXPORT wchar_t* CreateOLEString(const QString& text);
KVUTILITIES_EXPORT wchar_t* CreateOLEString(const wchar_t* text);

/// [any thread] A new object of a registered class, with one reference for the caller; null on any failure.
KVUTILITIES_EXPORT IUnknown* CreateIUnknown(const IID& interfaceId, const CLSID& classId);
