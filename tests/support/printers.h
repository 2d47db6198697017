#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <ostream>

// Make failed expectations readable; GoogleTest finds these by name.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.toHex(' ').constData();
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}
