/*
 * Makes the panels' widgets with fixed geometry, fonts and colours, so that they match the
 * artwork. Knobs and picture buttons get their size and frames from an image strip through
 * `makeFromStrip`, while popups and hotspots take an explicit area and the palette of
 * `setDisplayColours`. The caller gives a control its address afterwards, and `fillPopupLabels`
 * has an effect only once the popup is bound.
 */
#include "addons/common/panel/controls.h"

#include "addons/common/images.h"
#include "widgets/dial.h"
#include "widgets/hotspot_label.h"
#include "widgets/popup.h"

namespace panel {
namespace {

/// Holds until the knob is bound.
constexpr int kKnobMaximum = 127;

constexpr QColor kMenuHighlight(0, 190, 200);
constexpr QColor kMenuEdge(0x4A, 0x53, 0x60);

template <class Control>
Control* makeFromStrip(QWidget* parent, const char* name, QPoint corner, ImageStrip strip)
{
    const QPixmap image = addOnPixmap(strip.picture);
    // Measured in Qt's pixels, so a picture at device pixel ratio 2 gives a control of the same
    // size as the plain one. For example, a strip of 30 by 870 with 29 frames gives a control of
    // 30 by 30. The frame count must not be zero, and a remainder of the division is dropped.
    const QSize size = image.deviceIndependentSize().toSize();
    auto* const control = new Control(parent, name);
    control->setGeometry({corner, QSize(size.width(), size.height() / strip.frames)});
    control->setCombinedImage(image);
    control->setnSubImages(strip.frames);
    return control;
}

} // namespace

QFont font(int pixelSize)
{
    // Qt takes the first of these families that is installed, and the sans serif hint steers the
    // choice when none is.
    QFont result({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")});
    // At these sizes, colour fringes would blur the text.
    result.setStyleHint(QFont::SansSerif, QFont::NoSubpixelAntialias);
    result.setWeight(QFont::Normal);
    result.setItalic(false);
    // Pixels instead of points keep the text in step with the artwork whatever the screen's
    // resolution in dots per inch.
    result.setPixelSize(pixelSize);
    return result;
}

void setDisplayColours(QWidget& widget, const QColor& ink)
{
    // Starts from the widget's own palette, so roles not named below keep their colours.
    // `setColor` without a group sets the active, inactive and disabled colours together.
    QPalette colours = widget.palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::HighlightedText})
        colours.setColor(role, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, ink);
    for (const auto role : {QPalette::Light, QPalette::Dark})
        colours.setColor(role, kMenuEdge);
    for (const auto role : {QPalette::Midlight, QPalette::Shadow})
        colours.setColor(role, Qt::black);
    colours.setColor(QPalette::Highlight, kMenuHighlight);
    colours.setColor(QPalette::BrightText, Qt::white);
    widget.setPalette(colours);
}

CDial* makeKnob(QWidget* parent, const char* name, QPoint corner, ImageStrip strip)
{
    auto* const knob = makeFromStrip<CDial>(parent, name, corner, strip);
    knob->setCursor(Qt::PointingHandCursor);
    knob->setRange(0, kKnobMaximum);
    knob->setFocusColor(kFocusTint);
    knob->setTransparent(true);
    return knob;
}

COnOffButton* makeButton(QWidget* parent, const char* name, QPoint corner, ImageStrip strip)
{
    return makeFromStrip<COnOffButton>(parent, name, corner, strip);
}

COnOffButton* makeSwitch(QWidget* parent, const char* name, QPoint corner, ImageStrip strip)
{
    COnOffButton* const button = makeButton(parent, name, corner, strip);
    button->setCursor(Qt::PointingHandCursor);
    button->setInvertedLogic(true);
    button->setFocusColor(Qt::black);
    return button;
}

void makeDummyButton(QWidget* parent)
{
    auto* const button = new COnOffButton(parent, "DummyButton");
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
}

CPopup* makePopup(QWidget* parent, const char* name, const QRect& area)
{
    auto* const popup = new CPopup(parent, name);
    popup->setGeometry(area);
    popup->setFont(font(kSmallText));
    setDisplayColours(*popup);
    popup->setButtonTextColor(kDisplayInk);
    popup->setCursor(Qt::PointingHandCursor);
    popup->setEnableFocusRect(true);
    popup->setGrouping(false);
    popup->setLabelSizeToContents(true);
    popup->setGreyOnDisable(true);
    return popup;
}

CHotspotLabel* makeHotspot(QWidget* parent, const char* name, const QRect& area, const QColor& ink,
                           const QColor& focus)
{
    auto* const label = new CHotspotLabel(parent, name);
    label->setGeometry(area);
    // Needs the geometry from the line above: `rect()` would otherwise still be that of the
    // default size, and the hotspot would not match the area.
    label->setHotSpot(label->rect());
    setDisplayColours(*label, ink);
    label->setCursor(Qt::PointingHandCursor);
    label->setFocusColor(focus);
    label->setInverseColorOnFocus(true);
    return label;
}

std::optional<int> fillPopupLabels(CPopup& popup)
{
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    bool valid = false;
    if (!popup.getInformation(value, minimum, maximum, valid))
        return std::nullopt;

    // Both ends count: a range of 0 to 3 gives four labels and the return value 3. The result is
    // thus the highest label index, one less than the number of labels.
    const auto first = static_cast<int>(minimum);
    const auto last = static_cast<int>(maximum);
    QString labels;
    for (int each = first; each <= last; ++each)
        labels += widgets::tableText(popup, TextKind::Value, each) + ';';
    popup.setLabels(labels);
    // Comes after `setLabels`, so that the present value is shown with the new texts.
    popup.process(nullptr, ProcessOperation::MemoryChanged, 0);
    popup.update();
    return last - first;
}

} // namespace panel
