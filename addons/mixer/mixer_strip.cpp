/*
 * Turns a table of control descriptions into widgets on a background picture and keeps each widget
 * paired with its table row. A strip such as MasterStrip calls buildControls in its constructor
 * and then translateControls, which goes through those pairs to set addresses and texts. The pairs
 * point into the table and do not copy it. A change of language arrives in changeEvent and goes on
 * to the derived languageChange.
 */
#include "addons/mixer/mixer_strip.h"

#include "addons/common/images.h"
#include "widgets/dial.h"
#include "widgets/fader.h"
#include "widgets/popup.h"

#include <QCoreApplication>

#include <limits>

namespace {

constexpr QSize kFaderSize(20, 132);
constexpr QSize kPopupSize(71, 11);
constexpr panel::ImageStrip kDetailButton{"kestra_Detail.png", 6};

/// Holds until the fader is bound.
constexpr int kFaderMaximum = 255;

CFader* makeFader(QWidget* parent, const StripControl& control)
{
    auto* const fader = new CFader(parent, control.name);
    fader->setGeometry({control.corner, kFaderSize});
    fader->setCursor(Qt::PointingHandCursor);
    fader->setFocusPolicy(Qt::StrongFocus);
    fader->setRange(0, kFaderMaximum);
    fader->setThumbImage(addOnPixmap(control.image.picture));
    fader->setFlipValues(true);
    fader->setTableId(TextKind::Value);
    fader->setFocusColor(panel::kFocusTint);
    fader->setNumberToolTip(true);
    return fader;
}

} // namespace

MixerStrip::MixerStrip(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setObjectName(name);
    setAttribute(Qt::WA_StaticContents);
    setFont(panel::font(panel::kSmallText));
}

void MixerStrip::setUILayer(QWidget* layer, bool collapsible)
{
    if (!layer)
        return;
    // Has to run before the append, while the size is still the new layer's index: the third layer
    // sets bit 2, value 4. The modulo keeps the shift below the 32 bits of the operand, so the
    // 33rd layer shares bit 0 with the first.
    if (collapsible)
        m_collapsibleMask |= 1U << (m_uiLayers.size() % std::numeric_limits<quint32>::digits);
    m_uiLayers.append(layer);
}

void MixerStrip::buildControls(QWidget* background, std::span<const StripControl> form)
{
    for (const StripControl& control : form)
        m_controls.emplace_back(&control, buildControl(background, control));
}

TMemProxy* MixerStrip::buildControl(QWidget* background, const StripControl& control)
{
    switch (control.kind) {
    case StripControl::Knob: {
        CDial* const knob = panel::makeKnob(background, control.name, control.corner, control.image);
        knob->setNumberToolTip(true);
        return knob;
    }
    case StripControl::Switch:
        return panel::makeSwitch(background, control.name, control.corner, control.image);
    case StripControl::Fader:
        return makeFader(background, control);
    case StripControl::Popup: {
        CPopup* const popup = panel::makePopup(background, control.name, {control.corner, kPopupSize});
        popup->setFocusColor(panel::kFocusTint);
        popup->setColumnsCount(control.columns);
        return popup;
    }
    case StripControl::DetailButton:
        break;
    }

    // Only a detail button gets here, the other kinds having returned inside the switch.
    // openDetail is virtual, so a click runs the derived strip's version.
    COnOffButton* const button = panel::makeButton(background, control.name, control.corner, kDetailButton);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusColor(panel::kFocusTint);
    connect(button, &QAbstractButton::clicked, this, &MixerStrip::openDetail);
    return button;
}

void MixerStrip::translateControls(const char* context)
{
    for (const auto& [control, proxy] : m_controls) {
        // A detail button may have no address and is then left out. The address is the source text
        // of the translation, so it is used as it stands when no translation exists.
        if (control->address)
            proxy->setNamedAddress(QCoreApplication::translate(context, control->address));
        if (auto* const popup = dynamic_cast<CPopup*>(proxy))
            popup->setText(QCoreApplication::translate(context, control->text));
    }
}

void MixerStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    QWidget::changeEvent(event);
}
