#pragma once

#include "console/export.h"
#include "platform/bytes.h"

#include <QString>

#include <algorithm>

/// The most that a number in a definition file or a document may make the editor allocate.
inline constexpr int kMaxAllocation = 16 * 1024 * 1024;

/// A buffer of `count` zeros. False for a count that is negative or above `kMaxAllocation`.
KVCONSOLE_EXPORT bool allocBytes(Bytes& out, qint64 count);
KVCONSOLE_EXPORT bool allocChars(QByteArray& out, qint64 count);

/// The first `count` pairs of hexadecimal digits. False when there are fewer; `out` is then unchanged.
KVCONSOLE_EXPORT bool hexToBytes(QByteArrayView hex, Bytes& out, int count);
KVCONSOLE_EXPORT bool hexToBytesInto(QByteArrayView hex, std::span<std::uint8_t> buffer);

/// As much of the text as a buffer of `size` bytes holds before its terminator.
KVCONSOLE_EXPORT bool copyText(QByteArrayView text, QByteArray& out, int size);

/// Big-endian. Of more than four bytes the last four count.
KVCONSOLE_EXPORT std::int32_t bytesToValue(ByteView bytes);

/// Big-endian, cut or padded with zeros in front.
KVCONSOLE_EXPORT Bytes valueToBytes(std::int32_t value, std::size_t count);

KVCONSOLE_EXPORT void trimRight(QString& text);

/// The largest byte that a system-exclusive message can carry. A larger one would end it.
inline constexpr std::uint8_t kLastDataByte = 0x7F;

inline bool fitsMessage(ByteView bytes)
{
    return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte <= kLastDataByte; });
}

inline constexpr std::uint8_t kStartOfExclusive = 0xF0;
inline constexpr std::uint8_t kEndOfExclusive = 0xF7;

/// Whether a system-exclusive message has data bytes only between its first byte and its last. True for a
/// message of another kind.
inline bool holdsDataOnly(ByteView message)
{
    return message.empty() || message.front() != kStartOfExclusive
           || (message.size() >= 2 && fitsMessage(message.subspan(1, message.size() - 2)));
}

inline ByteView asBytes(QByteArrayView bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

inline QByteArray toByteArray(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

/// The folder of the console library, without a trailing slash.
KVCONSOLE_EXPORT QString libraryDir();

/// `relative` below the folder, spelt as it is on disk.
KVCONSOLE_EXPORT QString pathBelow(const QString& folder, const QString& relative);
