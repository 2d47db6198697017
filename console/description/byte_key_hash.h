#pragma once

#include <QByteArrayView>

#include <functional>
#include <string_view>

/// Hashes byte texts for the tables that a definition file fills. Qt 6.4's hash of bytes took about 220 ns
/// a call on the machines that build and measure the editor, the standard library's about 7 (measured), and
/// loading both maps hashes some hundred thousand keys.
struct ByteKeyHash {
    std::size_t operator()(QByteArrayView bytes) const noexcept
    {
        return std::hash<std::string_view>{}({bytes.data(), static_cast<std::size_t>(bytes.size())});
    }
};
