/*
 * Decodes a variant by reading a type number and then the value that it announces, recursing for
 * the elements of lists and maps. Lengths and counts come from the data, so they are checked
 * against the bytes at hand or run out with them. The stream's status carries the errors: after
 * the first one, reads return defaults, open loops end, and the outermost call drops the partial
 * result.
 */
#include "utilities/data_stream.h"

#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QtEndian>

#include <utility>

namespace NS_Utilities {
namespace {

/// The type numbers of variants in a stream of version `Qt_3_3`.
enum class StoredType : quint32 {
    Invalid = 0,
    Map = 1,
    List = 2,
    String = 3,
    StringList = 4,
    Rect = 8,
    Size = 9,
    Point = 14,
    Int = 16,
    UInt = 17,
    Bool = 18,
    Double = 19,
    ByteArray = 29,
    LongLong = 33,
    ULongLong = 34,
};

// Marks a null array or string, as distinct from an empty one, whose length is 0.
constexpr quint32 kNullLength = 0xFFFFFFFF;
// The outermost value has depth 0, so up to 16 containers may enclose a value. The limit bounds
// the use of the call stack.
constexpr int kMaxNesting = 16;

bool isGood(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

template <class T>
T readFixed(QDataStream& stream)
{
    // This default is the result once the stream has failed. A count then becomes 0 and a type
    // number Invalid, so the callers need no check of their own.
    T value{};
    if (isGood(stream))
        stream >> value;
    return value;
}

// A rectangle is stored as its corners, and damaged ones would overflow its width or height.
QRect readRect(QDataStream& stream)
{
    const auto rect = readFixed<QRect>(stream);
    // The width is last - first + 1. Corners 0 and 2147483647 are refused because the difference
    // still fits an int but the width does not; 64-bit arithmetic keeps the test itself from
    // overflowing.
    const auto spanFits = [](qint64 first, qint64 last) {
        return std::in_range<int>(last - first) && std::in_range<int>(last - first + 1);
    };
    if (!spanFits(rect.left(), rect.right()) || !spanFits(rect.top(), rect.bottom()))
        stream.setStatus(QDataStream::ReadCorruptData);
    return rect;
}

// Every element takes bytes from the stream, so a false count ends with them.
template <class ReadElement>
void readElements(QDataStream& stream, ReadElement readElement)
{
    for (auto count = readFixed<quint32>(stream); count > 0 && isGood(stream); --count)
        readElement();
}

QVariant readNested(QDataStream& stream, int depth)
{
    if (depth > kMaxNesting) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }

    switch (StoredType{readFixed<quint32>(stream)}) {
    case StoredType::Invalid:
        readString(stream); // The filler that stands for no value.
        return {};
    case StoredType::Map: {
        QVariantMap map;
        readElements(stream, [&] {
            // The key comes first in the stream. Reading it as an argument beside its value would
            // leave the order of the two reads unspecified.
            const QString key = readString(stream);
            map.insert(key, readNested(stream, depth + 1));
        });
        return map;
    }
    case StoredType::List: {
        QVariantList list;
        readElements(stream, [&] { list.append(readNested(stream, depth + 1)); });
        return list;
    }
    case StoredType::StringList: {
        QStringList list;
        readElements(stream, [&] { list.append(readString(stream)); });
        return list;
    }
    case StoredType::String:
        return readString(stream);
    case StoredType::ByteArray:
        return readByteArray(stream);
    case StoredType::Rect:
        return readRect(stream);
    case StoredType::Size:
        return readFixed<QSize>(stream);
    case StoredType::Point:
        return readFixed<QPoint>(stream);
    case StoredType::Int:
        return readFixed<qint32>(stream);
    case StoredType::UInt:
        return readFixed<quint32>(stream);
    case StoredType::Bool:
        return readFixed<bool>(stream);
    case StoredType::Double:
        return readFixed<double>(stream);
    case StoredType::LongLong:
        return readFixed<qint64>(stream);
    case StoredType::ULongLong:
        return readFixed<quint64>(stream);
    }
    // An enum with a fixed underlying type can hold any number, so an unlisted type passes the
    // switch and ends here.
    stream.setStatus(QDataStream::ReadCorruptData);
    return {};
}

} // namespace

void prepareStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_3_3);
    stream.setByteOrder(QDataStream::BigEndian);
}

QByteArray readByteArray(QDataStream& stream)
{
    const auto length = readFixed<quint32>(stream);
    if (!isGood(stream) || length == kNullLength)
        return {};
    if (length == 0)
        return "";

    QIODevice* const device = stream.device();
    // The length is compared before anything is allocated, so a false one cannot ask for
    // gigabytes.
    if (length <= device->bytesAvailable()) {
        QByteArray bytes = device->read(length);
        if (bytes.size() == length)
            return bytes;
    }
    stream.setStatus(QDataStream::ReadPastEnd);
    return {};
}

QString readString(QDataStream& stream)
{
    const QByteArray bytes = readByteArray(stream);
    // A UTF-16 unit takes two bytes: 6 bytes give 3 units, and 7 are corrupt.
    if (bytes.size() % sizeof(char16_t) != 0)
        stream.setStatus(QDataStream::ReadCorruptData);
    if (!isGood(stream) || bytes.isNull())
        return {};

    QString text(bytes.size() / qsizetype{sizeof(char16_t)}, Qt::Uninitialized);
    qFromBigEndian<char16_t>(bytes.constData(), text.size(), text.data());
    return text;
}

QVariant readVariant(QDataStream& stream)
{
    QVariant value = readNested(stream, 0);
    // A container that broke off midway still holds its first elements; they are dropped here.
    return isGood(stream) ? value : QVariant();
}

} // namespace NS_Utilities
