#include "standins/host/window_place.h"

#include "platform/whole_file.h"
#include "standins/host/host_folder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace standin {
namespace {

/// Begins the line of the present form, whose width and height are the editor's pixels. A line without it
/// was written by an earlier host in the screen's pixels, at a scale that it did not note; its size is taken
/// as it stands, as the scale of the run before is most likely that of this one.
constexpr std::string_view kEditorPixels = "dip";

/// No window manager draws a frame wider than this on a side; a wider one kept is damage.
constexpr std::int32_t kWidestFrame = 256;

bool isDrawn(const platform::FrameMargins& frame)
{
    const std::int32_t margins[] = {frame.left, frame.right, frame.top, frame.bottom};
    return std::ranges::all_of(margins, [](auto margin) { return margin >= 0 && margin <= kWidestFrame; });
}

fs::path placeFile()
{
    return hostFolder() / "window";
}

/// Moves [from, from + length) into [start, end) and shortens it where it must; `before` and `after` are the
/// frame's, outside it.
void fit(std::int32_t& from, std::int32_t& length, std::int32_t before, std::int32_t after,
         std::int32_t start, std::int32_t end)
{
    length = std::max(std::min(length, end - start - before - after), 1);
    from = std::clamp(from, start + before, std::max(end - after - length, start + before));
}

/// The place `length` screen pixels beyond `from`, when the length is one and the place lies on a screen.
std::optional<std::int32_t> farEdge(std::int32_t from, double length)
{
    const double pixels = std::round(length);
    const double edge = from + pixels;
    if (!(pixels >= 1 && edge <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(edge);
}

/// Without the locale, which the editor's application changes.
template <class Number>
void append(std::string& text, Number value)
{
    std::array<char, 32> digits{};
    const char* const end = std::to_chars(digits.begin(), digits.end(), value).ptr;
    text.append(" ").append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

} // namespace

// One line: the mark of the form, then the left and top of the window, its width and height, the frame's
// left, right, top and bottom, and 1 when the window was maximized.
std::optional<platform::WindowPlace> keptWindowPlace(double scale)
{
    const std::optional<Bytes> contents = platform::readFile(placeFile());
    if (!contents)
        return std::nullopt;
    std::istringstream line(std::string(contents->begin(), contents->end()));
    line.imbue(std::locale::classic());
    std::string form;
    line >> form;
    const bool inEditorPixels = form == kEditorPixels;
    if (!inEditorPixels)
        line.seekg(0);

    platform::WindowPlace place;
    double width = 0;
    double height = 0;
    int maximized = 0;
    line >> place.inside.left >> place.inside.top >> width >> height >> place.frame.left >> place.frame.right
        >> place.frame.top >> place.frame.bottom >> maximized;
    if (!line || !isDrawn(place.frame) || (maximized != 0 && maximized != 1))
        return std::nullopt;

    const double toScreen = inEditorPixels ? scale : 1;
    const std::optional<std::int32_t> right = farEdge(place.inside.left, width * toScreen);
    const std::optional<std::int32_t> bottom = farEdge(place.inside.top, height * toScreen);
    if (!right || !bottom)
        return std::nullopt;
    place.inside.right = *right;
    place.inside.bottom = *bottom;
    place.maximized = maximized == 1;
    return place;
}

void keepWindowPlace(const platform::WindowPlace& place, double scale)
{
    const SIZE size = sizeOf(place.inside);
    // As without a display: the last place known stays. So it does where the frame is one that would not be
    // taken back.
    if (size.width <= 0 || size.height <= 0 || !isDrawn(place.frame))
        return;
    std::string text(kEditorPixels);
    append(text, place.inside.left);
    append(text, place.inside.top);
    append(text, size.width / scale);
    append(text, size.height / scale);
    for (const std::int32_t margin :
         {place.frame.left, place.frame.right, place.frame.top, place.frame.bottom})
        append(text, margin);
    append(text, int{place.maximized});
    text += '\n';
    if (const std::error_code error = platform::replaceFile(placeFile(), Bytes(text.begin(), text.end())))
        throw std::runtime_error("cannot keep the window's place in " + placeFile().string() + ": "
                                 + error.message());
}

platform::WindowPlace fitted(platform::WindowPlace place, const RECT& area)
{
    RECT& inside = place.inside;
    auto [width, height] = sizeOf(inside);
    fit(inside.left, width, place.frame.left, place.frame.right, area.left, area.right);
    fit(inside.top, height, place.frame.top, place.frame.bottom, area.top, area.bottom);
    inside.right = inside.left + width;
    inside.bottom = inside.top + height;
    return place;
}

} // namespace standin
