// The toolbar's icons must read on the light and the dark desktops that the editor's window takes its colours
// from.

#include "tests/addons/dialogs/dialog_rig.h"

#include <QToolButton>

#include <cmath>

namespace test {
namespace {

/// Qt's own palette, and two common dark ones.
const QColor kToolbarColours[] = {QColor(0xEF, 0xEF, 0xEF), QColor(0x3D, 0x3D, 0x3D),
                                  QColor(0x23, 0x26, 0x29)};

/// What sets shapes apart from their surroundings.
constexpr double kLegibleContrast = 3;

/// Of the icon's square, what must stand out so much from the toolbar that the icon can be recognised.
constexpr double kLegibleShare = 0.25;

/// As the colour's light reaches the eye.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& one, const QColor& other)
{
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

/// The share of the icon's pixels that, painted on the toolbar, stand out from it.
double legibleShare(const QImage& icon, const QColor& toolbar)
{
    int legible = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor pixel = icon.pixelColor(x, y);
            const double alpha = pixel.alphaF();
            const QColor painted = QColor::fromRgbF(pixel.redF() * alpha + toolbar.redF() * (1 - alpha),
                                                    pixel.greenF() * alpha + toolbar.greenF() * (1 - alpha),
                                                    pixel.blueF() * alpha + toolbar.blueF() * (1 - alpha));
            legible += contrast(painted, toolbar) >= kLegibleContrast;
        }
    }
    return static_cast<double>(legible) / (icon.width() * icon.height());
}

class ToolbarIcons : public DialogRig {};

TEST_F(ToolbarIcons, ReadOnLightAndDarkDesktops)
{
    for (const char* name :
         {"OpenButton", "SaveButton", "SetupButton", "TransmitButton", "ReceiveButton", "MixerButton"}) {
        const QIcon icon = child<QToolButton>(*window, name).icon();
        ASSERT_FALSE(icon.availableSizes().isEmpty()) << name;
        const QImage image =
            icon.pixmap(icon.availableSizes().front()).toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QColor& toolbar : kToolbarColours)
            EXPECT_GE(legibleShare(image, toolbar), kLegibleShare)
                << name << " on " << toolbar.name().toStdString();
    }
}

} // namespace
} // namespace test
