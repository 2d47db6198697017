#pragma once

#include "platform/unknown.h"

#include <string_view>

class IGenericEditorPluginInterface;

namespace test {

/// Where the test's copy of the component and the tiny add-on libraries get their objects.
struct Suppliers {
    IUnknown* (*memoryFactory)() = nullptr;
    IGenericEditorPluginInterface* (*addOn)(std::string_view name) = nullptr;
};

KV_INTERFACE Suppliers& suppliers();

} // namespace test
