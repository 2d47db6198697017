/*
 * Converts by hand, one code point at a time. Decoding eats the text from the front through
 * takeCodePoint, while encoding writes a lead byte and then its trail bytes. Both directions count
 * trail bytes with trailBytesOf, so the decoder accepts just the lengths that the encoder writes.
 */
#include "platform/wide_text.h"

#include <array>
#include <bit>

namespace {

static_assert(sizeof(wchar_t) == sizeof(char32_t), "one wide character holds one code point");

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kBitsPerTrailByte = 6;
constexpr unsigned kTrailMark = 0x80;
constexpr unsigned kTrailPayload = 0x3F;
constexpr std::array<unsigned, 4> kLeadMarks = {0x00, 0xC0, 0xE0, 0xF0};

constexpr bool isCodePoint(char32_t value)
{
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

constexpr int trailBytesOf(char32_t point)
{
    // Each comparison adds one: 0x20AC passes the first two, so it takes 2 trail bytes.
    return (point >= 0x80) + (point >= 0x800) + (point >= 0x10000);
}

char32_t takeCodePoint(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence length: 0 for ASCII, 1 for a stray trail byte, 2 to 4
    // for a lead byte.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return kReplacement;

    char32_t point = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte stays in the text and starts the next code point: E2 41 gives U+FFFD,
        // then "A".
        if (text.empty() || std::countl_one(static_cast<unsigned char>(text.front())) != 1)
            return kReplacement;
        point = point << kBitsPerTrailByte | (text.front() & kTrailPayload);
        text.remove_prefix(1);
    }
    // Overlong forms fail here: C0 80 decodes to 0, which needs no trail byte but had one.
    return isCodePoint(point) && trailBytesOf(point) == length - 1 ? point : kReplacement;
}

} // namespace

std::wstring toWide(std::string_view utf8)
{
    std::wstring wide;
    while (!utf8.empty())
        wide += static_cast<wchar_t>(takeCodePoint(utf8));
    return wide;
}

std::string toUtf8(std::wstring_view wide)
{
    std::string utf8;
    for (const wchar_t character : wide) {
        const auto value = static_cast<char32_t>(character);
        const char32_t point = isCodePoint(value) ? value : kReplacement;
        int trail = trailBytesOf(point);
        utf8 += static_cast<char>(kLeadMarks.at(trail) | point >> (trail * kBitsPerTrailByte));
        while (trail-- > 0)
            utf8 += static_cast<char>(kTrailMark | (point >> (trail * kBitsPerTrailByte) & kTrailPayload));
    }
    return utf8;
}
