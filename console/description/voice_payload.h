#pragma once

#include "console/description/conversions.h"

#include <optional>

/// Consecutive voices of one bank, as they travel on the clipboard: "u", the bank, the first and the last
/// voice's number, and then the voices.
struct VoiceClipboardPayload {
    static constexpr const char* kMimeType = "application/x-vantor-kestra-editor-2";
    static constexpr std::uint8_t kMark = 'u';
    static constexpr std::size_t kHeaderSize = 4;

    int bank = 0;
    int first = 0;
    int last = 0;
    ByteView voices;

    int count() const { return last - first + 1; }

    /// The result refers to `bytes`. Whether the voices are whole depends on the bank that takes them.
    static std::optional<VoiceClipboardPayload> read(ByteView bytes)
    {
        if (bytes.size() < kHeaderSize || bytes[0] != kMark || bytes[3] < bytes[2])
            return std::nullopt;
        return VoiceClipboardPayload{bytes[1], bytes[2], bytes[3], bytes.subspan(kHeaderSize)};
    }

    QByteArray write() const
    {
        const std::uint8_t header[kHeaderSize] = {kMark, static_cast<std::uint8_t>(bank),
                                                  static_cast<std::uint8_t>(first),
                                                  static_cast<std::uint8_t>(last)};
        return toByteArray(header) + toByteArray(voices);
    }
};
