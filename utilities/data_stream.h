#pragma once

#include "utilities/export.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class QDataStream;

namespace NS_Utilities {

/// Gives a stream the one form that the editor reads and writes: version `Qt_3_3`, big-endian. That version
/// silently writes a variant of a type it does not know, such as `QUuid`, `QColor` or `uchar`, as an invalid
/// one.
KVUTILITIES_EXPORT void prepareStream(QDataStream& stream);

// Readers for prepared streams of untrusted bytes, to be used in place of `operator>>`. They never allocate
// more than a fixed multiple of the bytes that remain. A failure gives a null value and stays in the
// stream's status, after which they read nothing more: `ReadPastEnd` for a value that is cut short or
// claims more than there is, `ReadCorruptData` for anything else.

/// A 32-bit length and that many bytes.
KVUTILITIES_EXPORT QByteArray readByteArray(QDataStream& stream);

KVUTILITIES_EXPORT QString readString(QDataStream& stream);

/// Knows the invalid variant, `bool`, `int`, `uint`, their 64-bit forms, `double`, `QString`, `QStringList`,
/// `QByteArray`, `QPoint`, `QSize`, `QRect`, and lists and maps of these, nested to a modest
/// depth. Any other type is corrupt data, because its length cannot be known.
KVUTILITIES_EXPORT QVariant readVariant(QDataStream& stream);

} // namespace NS_Utilities
