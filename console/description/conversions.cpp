#include "console/description/conversions.h"

#include "platform/module.h"

#include <QFile>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kBitsPerByte = 8;

bool isAllocatable(qint64 count)
{
    return count >= 0 && count <= kMaxAllocation;
}

} // namespace

bool allocBytes(Bytes& out, qint64 count)
{
    if (!isAllocatable(count))
        return false;
    out.assign(count, 0);
    return true;
}

bool allocChars(QByteArray& out, qint64 count)
{
    if (!isAllocatable(count))
        return false;
    out = QByteArray(count, '\0');
    return true;
}

bool hexToBytes(QByteArrayView hex, Bytes& out, int count)
{
    if (count < 0 || count > hex.size() / 2)
        return false;
    Bytes bytes(count);
    const char* pair = hex.data();
    for (std::uint8_t& byte : bytes) {
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2)
            return false;
        pair += 2;
    }
    out = std::move(bytes);
    return true;
}

bool hexToBytesInto(QByteArrayView hex, std::span<std::uint8_t> buffer)
{
    Bytes bytes;
    if (!hexToBytes(hex, bytes, static_cast<int>(buffer.size())))
        return false;
    std::ranges::copy(bytes, buffer.begin());
    return true;
}

bool copyText(QByteArrayView text, QByteArray& out, int size)
{
    if (size < 1)
        return false;
    out = text.first(std::min<qsizetype>(text.size(), size - 1)).toByteArray();
    return true;
}

std::int32_t bytesToValue(ByteView bytes)
{
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << kBitsPerByte | byte;
    return static_cast<std::int32_t>(value);
}

Bytes valueToBytes(std::int32_t value, std::size_t count)
{
    Bytes bytes(count);
    auto rest = static_cast<std::uint32_t>(value);
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, rest >>= kBitsPerByte)
        *byte = static_cast<std::uint8_t>(rest);
    return bytes;
}

void trimRight(QString& text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
}

QString libraryDir()
{
    return QFile::decodeName(platform::moduleFolder(platform::thisModule()).c_str());
}

QString pathBelow(const QString& folder, const QString& relative)
{
    const auto native = [](const QString& path) { return QFile::encodeName(path).toStdString(); };
    return QFile::decodeName(platform::resolveIgnoringCase(native(folder), native(relative)).c_str());
}
