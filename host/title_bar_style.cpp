/*
 * Draws four title bar buttons from pictures and leaves the rest of the bar to the application's
 * style. That style first paints the bar with these buttons masked out; then each button that the
 * window's state calls for is drawn where the style places it. A picture is a strip of three
 * looks, one above the other, and `lookOf` picks the one to cut out.
 */
#include "host/title_bar_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionTitleBar>

#include <array>

namespace {

constexpr int kLooks = 3;
// In the order of the strip from the top, since the value is multiplied by the height of one look.
enum Look { AtRest, Pointed, Pressed };
constexpr qreal kSharpRatio = 2;

struct TitleButton {
    QStyle::SubControl button;
    const char* picture;
};
constexpr std::array kTitleButtons{
    TitleButton{QStyle::SC_TitleBarMinButton, "kestra_TitleMinimize"},
    TitleButton{QStyle::SC_TitleBarMaxButton, "kestra_TitleMaximize"},
    TitleButton{QStyle::SC_TitleBarNormalButton, "kestra_TitleRestore"},
    TitleButton{QStyle::SC_TitleBarCloseButton, "kestra_TitleClose"},
};

QStyle::SubControls drawnHere()
{
    QStyle::SubControls buttons;
    for (const TitleButton& each : kTitleButtons)
        buttons |= each.button;
    return buttons;
}

/// As Qt's styles show them.
bool isShown(QStyle::SubControl button, const QStyleOptionTitleBar& bar)
{
    const bool minimized = bar.titleBarState & Qt::WindowMinimized;
    const bool maximized = bar.titleBarState & Qt::WindowMaximized;
    const bool minimizable = bar.titleBarFlags.testFlag(Qt::WindowMinimizeButtonHint);
    const bool maximizable = bar.titleBarFlags.testFlag(Qt::WindowMaximizeButtonHint);
    switch (button) {
    case QStyle::SC_TitleBarMinButton:
        return minimizable && !minimized;
    case QStyle::SC_TitleBarMaxButton:
        return maximizable && !maximized;
    case QStyle::SC_TitleBarNormalButton:
        // Restore stands in for the button that brought the window into its state. A minimized
        // window with both hints shows Restore and Maximize, but not Minimize.
        return (minimizable && minimized) || (maximizable && maximized);
    case QStyle::SC_TitleBarCloseButton:
        return bar.titleBarFlags.testFlag(Qt::WindowSystemMenuHint);
    default:
        return false;
    }
}

Look lookOf(QStyle::SubControl button, const QStyleOptionTitleBar& bar)
{
    // The sunken and hover states belong to the whole bar, so only the active button may react to
    // them.
    if (!(bar.activeSubControls & button))
        return AtRest;
    if (bar.state & QStyle::State_Sunken)
        return Pressed;
    return bar.state & QStyle::State_MouseOver ? Pointed : AtRest;
}

} // namespace

// Registered once, for as long as the process lives: the library is never unloaded.
// Of its own, made from the application's style: the proxy would delete the application's.
TitleBarStyle::TitleBarStyle()
    : QProxyStyle(QApplication::style()->name())
{
    [[maybe_unused]] static const bool registered = [] {
        Q_INIT_RESOURCE(workspace_images);
        Q_INIT_RESOURCE(workspace_images2x);
        return true;
    }();
}

// Gives a null pixmap for any other button and for a picture that cannot be loaded; the caller
// then skips the button.
QPixmap TitleBarStyle::picture(SubControl button, qreal ratio)
{
    const auto* const found = std::ranges::find(kTitleButtons, button, &TitleButton::button);
    if (found == kTitleButtons.end())
        return {};
    // Every ratio above 1 takes the double-size picture, so 1.25 and 3 share one file and one
    // cache entry.
    const bool sharp = ratio > 1;
    const QString name =
        QStringLiteral(":/images/workspace/%1%2.png").arg(found->picture, sharp ? "@2x" : "");
    QPixmap pixmap;
    if (QPixmapCache::find(name, &pixmap))
        return pixmap;
    if (!pixmap.load(name))
        return {};
    // Set before the pixmap is cached, so that one found there later already has its ratio.
    pixmap.setDevicePixelRatio(sharp ? kSharpRatio : 1);
    QPixmapCache::insert(name, pixmap);
    return pixmap;
}

void TitleBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const
{
    const auto* const bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (control != CC_TitleBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Changed in a copy, because the loop below still needs the full set of buttons in `bar`.
    QStyleOptionTitleBar rest(*bar);
    rest.subControls &= ~drawnHere();
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);

    for (const TitleButton& each : kTitleButtons) {
        const QPixmap strip = picture(each.button, painter->device()->devicePixelRatio());
        const QRect area = subControlRect(control, bar, each.button, widget);
        if (!(bar->subControls & each.button) || !isShown(each.button, *bar) || strip.isNull()
            || !area.isValid())
            continue;
        // `look` and `frame` are in the strip's own pixels, `room` in the painter's units. A strip
        // of 32 × 96 at ratio 2 has looks of 32 × 32; the pressed one starts at 2 × 32 = 64 and is
        // drawn 16 × 16.
        const QSize look(strip.width(), strip.height() / kLooks);
        const QRect frame(QPoint(0, look.height() * lookOf(each.button, *bar)), look);
        const QSize room = look / strip.devicePixelRatio();
        // `QRect::center()` reckons with the last pixel, which is left plus width minus one, so
        // one is taken off the room as well before it is halved.
        painter->drawPixmap(QRect(area.center() - QPoint(room.width() - 1, room.height() - 1) / 2, room),
                            strip, frame);
    }
}
