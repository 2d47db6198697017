#pragma once

#include "platform/export.h"

#include <string>
#include <string_view>

// Between UTF-8 and the wide text of the interfaces, whatever the locale. What is not valid text becomes
// the replacement character.

KVPLATFORM_EXPORT std::wstring toWide(std::string_view utf8);
KVPLATFORM_EXPORT std::string toUtf8(std::wstring_view wide);
