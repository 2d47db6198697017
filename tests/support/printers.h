/*
 * Prints Qt values as text, through overloads in the global namespace, where argument-dependent
 * lookup for the Qt types searches.
 */
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// Make failed expectations readable; GoogleTest finds these by name.

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The bytes F0 43 appear as f0 43.
inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << bytes.toHex(' ').constData();
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

// QRect(10, 20, 300, 200) appears as 300x200 at (10, 20).
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << 'x' << rect.height() << " at ";
    PrintTo(rect.topLeft(), out);
}
