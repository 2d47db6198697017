#include "tests/system/desk.h"

#include <stdexcept>

namespace test {
namespace {

std::string pointAt(QPoint place)
{
    return "mousemove " + std::to_string(place.x()) + ' ' + std::to_string(place.y());
}

} // namespace

void Desk::start(const std::vector<std::string>& arguments)
{
    if (!m_host.start(arguments))
        throw std::runtime_error("the host did not start");
    await("the host's window", [this] { return m_screen.window(kHostTitle).has_value(); });
}

void Desk::declinePresets() const
{
    awaitFocus(kPresetDialog);
    xdotool("key Escape");
    awaitFocus(kHostTitle);
}

void Desk::receivePresets()
{
    awaitFocus(kPresetDialog);
    const QPoint dialog = m_screen.window(kPresetDialog).value().topLeft();
    clickOnScreen(dialog + kPresetStartButton);
    await("the presets' file", [this] { return exists(m_host.presetFile()); });

    // The button is disabled until the bar is full.
    await("the end of the preset dialog", [&] {
        clickOnScreen(dialog + kPresetCloseButton);
        return waitUntil([this] { return !m_screen.window(kPresetDialog); }, std::chrono::seconds(2));
    });
    awaitFocus(kHostTitle);
}

QPoint Desk::onScreen(QPoint place) const
{
    return m_screen.window(kHostTitle).value().topLeft() + place;
}

Bytes Desk::look(const QRect& area) const
{
    return m_screen.picture({onScreen(area.topLeft()), area.size()});
}

void Desk::click(QPoint place) const
{
    clickOnScreen(onScreen(place));
}

void Desk::clickOnScreen(QPoint place) const
{
    xdotool(pointAt(place) + " click 1");
}

void Desk::drag(QPoint from, QPoint to) const
{
    xdotool(pointAt(onScreen(from)) + " mousedown 1 " + pointAt(onScreen((from + to) / 2)) + ' '
            + pointAt(onScreen(to)) + " mouseup 1");
}

void Desk::choose(QPoint menu, const std::string& keys) const
{
    click(menu);
    await("a menu", [this] { return m_screen.popup().has_value(); });
    xdotool("key " + keys);
    await("the end of the menu", [this] { return !m_screen.popup(); });
}

void Desk::nameFile(const std::string& dialogTitle, const std::filesystem::path& file) const
{
    awaitFocus(dialogTitle);
    xdotool("type '" + file.string() + "'");
    // The dialog reads the folders of the name behind the scenes and may offer their names late, in a list
    // that takes the Return for itself and goes. Whoever still sees the dialog then presses Return again.
    await("the end of " + dialogTitle, [&] {
        if (m_screen.focusedTitle() == dialogTitle)
            xdotool("key Return");
        return waitUntil([&] { return !m_screen.window(dialogTitle); }, std::chrono::seconds(3));
    });
    awaitFocus(kHostTitle);
    // The dialog's list of matching names outlasts it a little, and holds the mouse until it goes.
    await("the end of the names offered", [this] { return !m_screen.popup(); });
}

void Desk::watchChange(const QRect& area, const std::function<void()>& action,
                       std::source_location caller) const
{
    const Bytes before = look(area);
    action();
    await("the change of line " + std::to_string(caller.line()), [&] { return look(area) != before; });
}

void Desk::awaitFocus(const std::string& title) const
{
    std::string seen;
    if (!waitUntil([&] { return (seen = m_screen.focusedTitle()) == title; }, std::chrono::minutes(1)))
        throw std::runtime_error("waited in vain for the focus in " + title + " (it stayed in \"" + seen
                                 + "\")");
}

void Desk::await(const std::string& what, const std::function<bool()>& condition)
{
    if (!waitUntil(condition, std::chrono::minutes(1)))
        throw std::runtime_error("waited in vain for " + what);
}

} // namespace test
