#pragma once

#include "widgets/export.h"

#include <cstdint>

/// Does nothing. A library that makes one is linked to the widget library, which is then loaded with it.
class KVWIDGETS_EXPORT CDummy {
public:
    CDummy();

private:
    [[maybe_unused]] std::int32_t m_unused = 0;
};
