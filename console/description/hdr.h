#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QString>

/// One thing that a list or a library file says about a voice: a text or a value from it, or its number.
struct LIBHDRDATA {
    int kind = 0;
    int type = 0;    ///< The MIDI type of the address.
    Address address; ///< Empty in a number row.
    Address secondAddress;
    int width = 0; ///< The bytes of a number row's value, 0 to 255.
    int displayStyle = 0;
    QString label;

    bool isText() const { return kind != 0; }
    bool isNumber() const { return !isText() && address.empty(); }
};

using LIBHDRINFO = std::vector<LIBHDRDATA>;

/// The header templates, one for each voice type.
class KVCONSOLE_EXPORT CHdr {
public:
    bool load(const QString& path);
    void clear() { m_templates.clear(); }

    /// 0 for a template that does not exist.
    int rowCount(int headerTemplate) const;

    /// Null for a row that does not exist.
    const LIBHDRDATA* row(int headerTemplate, int index) const;

private:
    std::vector<LIBHDRINFO> m_templates;
};
