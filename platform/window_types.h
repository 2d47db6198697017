#pragma once

#include <cstdint>

/// A window of the window table. The default value is no window.
enum class HWND : std::uint32_t {};

inline constexpr HWND kNoWindow{};

/// `right` and `bottom` lie just outside the rectangle.
struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const RECT&, const RECT&) = default;
};

struct SIZE {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

constexpr SIZE sizeOf(const RECT& area)
{
    return {area.right - area.left, area.bottom - area.top};
}

/// One message to a window. The meaning of the two parameters depends on the message.
struct MSG {
    HWND window = kNoWindow;
    std::uint32_t message = 0;
    std::uint32_t wordParameter = 0;
    std::uint32_t longParameter = 0;
};

inline constexpr std::uint32_t SW_HIDE = 0;
inline constexpr std::uint32_t SW_SHOWNORMAL = 1;
inline constexpr std::uint32_t SW_SHOW = 5;
