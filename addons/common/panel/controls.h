#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <optional>

class CDial;
class CHotspotLabel;
class COnOffButton;
class CPopup;
class QWidget;

/// The controls of the panels in their common look. Colours and fonts are pinned, because the artwork does
/// not follow the desktop's theme. Each control belongs to its parent and has no address yet.
namespace panel {

inline constexpr QColor kDisplayInk(0, 255, 255);
inline constexpr QColor kFocusTint(155, 255, 255);

/// Font sizes in pixels.
inline constexpr int kSmallText = 9;
inline constexpr int kNormalText = 10;

/// Equal frames, stacked from top to bottom.
struct ImageStrip {
    const char* picture;
    int frames;
};

inline constexpr ImageStrip kSmallKnob{"kestra_knob1states.png", 29};
inline constexpr ImageStrip kOnOffSwitch{"kestra_OFF_KST.png", 5};

QFont font(int pixelSize);

/// Text in `ink` on black.
void setDisplayColours(QWidget& widget, const QColor& ink = kDisplayInk);

CDial* makeKnob(QWidget* parent, const char* name, QPoint corner, ImageStrip strip = kSmallKnob);

/// A button that stands for no parameter.
COnOffButton* makeButton(QWidget* parent, const char* name, QPoint corner, ImageStrip strip);

/// A button that shows its first frame for the value 0 and its second for 1.
COnOffButton* makeSwitch(QWidget* parent, const char* name, QPoint corner, ImageStrip strip = kOnOffSwitch);

/// The hidden button "DummyButton".
void makeDummyButton(QWidget* parent);

CPopup* makePopup(QWidget* parent, const char* name, const QRect& area);

/// A display that reports clicks.
CHotspotLabel* makeHotspot(QWidget* parent, const char* name, const QRect& area,
                           const QColor& ink = kDisplayInk, const QColor& focus = kDisplayInk);

/// Gives a bound popup the texts of all values of its parameter, and shows the present one. Returns the span
/// of the values, or nothing for a popup that is not bound.
std::optional<int> fillPopupLabels(CPopup& popup);

} // namespace panel
