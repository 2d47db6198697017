#include "standins/host/window_place.h"

#include "platform/whole_file.h"
#include "standins/host/host_folder.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace standin {
namespace {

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

} // namespace

// One line: the left, top, width and height of the window, the frame's left, right, top and bottom, and 1
// when the window was maximized.
std::optional<platform::WindowPlace> keptWindowPlace()
{
    const std::optional<Bytes> contents = platform::readFile(placeFile());
    if (!contents)
        return std::nullopt;
    std::istringstream line(std::string(contents->begin(), contents->end()));
    platform::WindowPlace place;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int maximized = 0;
    line >> place.inside.left >> place.inside.top >> width >> height >> place.frame.left >> place.frame.right
        >> place.frame.top >> place.frame.bottom >> maximized;
    const std::int32_t margins[] = {place.frame.left, place.frame.right, place.frame.top, place.frame.bottom};
    if (!line || width <= 0 || height <= 0
        || std::ranges::any_of(margins, [](auto margin) { return margin < 0; })
        || (maximized != 0 && maximized != 1))
        return std::nullopt;
    place.inside.right = place.inside.left + width;
    place.inside.bottom = place.inside.top + height;
    place.maximized = maximized == 1;
    return place;
}

void keepWindowPlace(const platform::WindowPlace& place)
{
    const SIZE size = sizeOf(place.inside);
    // As without a display: the last place known stays.
    if (size.width <= 0 || size.height <= 0)
        return;
    std::ostringstream line;
    line << place.inside.left << ' ' << place.inside.top << ' ' << size.width << ' ' << size.height << ' '
         << place.frame.left << ' ' << place.frame.right << ' ' << place.frame.top << ' '
         << place.frame.bottom << ' ' << int{place.maximized} << '\n';
    const std::string text = line.str();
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
