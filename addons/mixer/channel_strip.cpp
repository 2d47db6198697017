/*
 * Builds one part's mixer column from a table of controls and a header that shows the part's
 * voice. The constructor creates the header and controls on a background picture, then sets the
 * texts. connectMemAPI() starts watching the voice of the part, and voicesChanged() copies its
 * name and category to the labels. A click on either label asks for the voice dialog.
 */
#include "addons/mixer/channel_strip.h"

#include "addons/common/images.h"
#include "addons/common/panel/picture_frame.h"
#include "widgets/hotspot_label.h"
#include "widgets/pixmap_switcher.h"

namespace {

using enum StripControl::Kind;
using panel::kSmallKnob;

// Each entry gives kind, object name, position and, except for the detail button, a parameter
// address and a picture.
constexpr StripControl kForm[] = {
    {Knob, "ChEqHi", {8, 89}, "FEkMixPart/kPartEQHiGain", kSmallKnob},
    {Knob, "ChEqMid", {8, 120}, "FEkMixPart/kPartEQMidGain", kSmallKnob},
    {Knob, "ChEqLow", {8, 151}, "FEkMixPart/kPartEQLoGain", kSmallKnob},
    {Switch, "InsertionButton", {6, 192}, "FEkEditorSwitches/kPartInsert", {"kestra_INS_EF.png", 5}},
    {Knob, "ChEffRev", {8, 206}, "FEkMixPart/kPartRevSend", kSmallKnob},
    {Knob, "ChEffCho", {8, 237}, "FEkMixPart/kPartChoSend", kSmallKnob},
    {Switch, "MuteButton", {6, 280}, "FEkEditorSwitches/kPartMute", {"kestra_MuteBtn.png", 6}},
    {Switch, "SoloButton", {6, 293}, "FEkEditorSwitches/kPartSolo", {"kestra_SoloBtn.png", 6}},
    {Knob, "ChPan", {3, 306}, "FEkMixPart/kPartPan", {"kestra_knob2states.png", 29}},
    {Fader, "ChannelFader", {13, 350}, "FEkMixPart/kPartVolume", {"kestra_SliderKnob.png", 1}},
    {DetailButton, "DetailButton", {6, 486}},
};

constexpr QSize kFirstSize(120, 501);
constexpr QRect kHeaderArea(1, 1, 43, 70);
constexpr panel::ImageStrip kHeaders{"kestra_ChannelHeaders.png", 3};

// Relative to the header.
constexpr QRect kPartNumberArea(7, 4, 31, 11);
constexpr QRect kCategoryArea(5, 22, 31, 11);
// The label is 72 wide in a header of 43. Qt clips a child to its parent, so the last 29 show only
// under a wider parent.
constexpr QRect kVoiceNameArea(0, 38, 72, 11);
constexpr QRect kVoiceNameHotSpot(0, 0, 72, 13);

constexpr QColor kPartNumberInk(255, 85, 0);
constexpr QColor kVoiceInk(85, 255, 255);

} // namespace

ChannelStrip::ChannelStrip(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : MixerStrip(parent, name ? name : "ChannelStrip", flags)
{
    auto* const background = new PictureFrame(this, "wholeStrip", "kestra_ChannelStrip.png");
    buildHeader(background);
    buildControls(background, kForm);
    // Needs the labels and controls built above. In a constructor the call would not reach an
    // override anyway, and the qualified name makes that plain.
    ChannelStrip::languageChange();
    resize(kFirstSize);
}

void ChannelStrip::buildHeader(QWidget* background)
{
    m_header = new CPixmapSwitcher(background, "ChannelVoiceBackGround");
    m_header->setGeometry(kHeaderArea);
    m_header->setCombinedImage(addOnPixmap(kHeaders.picture));
    m_header->setnSubImages(kHeaders.frames);

    m_partNumber = new QLabel(m_header);
    m_partNumber->setObjectName("ChPartNumber");
    m_partNumber->setGeometry(kPartNumberArea);
    // Keeps QLabel from guessing that a text with markup characters is rich text.
    m_partNumber->setTextFormat(Qt::PlainText);
    m_partNumber->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    panel::setDisplayColours(*m_partNumber, kPartNumberInk);

    m_category = makeVoiceLabel("ChBankName", kCategoryArea);
    m_voiceName = makeVoiceLabel("ChVoiceName", kVoiceNameArea);
    m_voiceName->setHotSpot(kVoiceNameHotSpot);
    // A name too long for its box loses its end, never its first letters.
    m_voiceName->setElideMode(Qt::ElideRight);
}

CHotspotLabel* ChannelStrip::makeVoiceLabel(const char* name, const QRect& area)
{
    CHotspotLabel* const label = panel::makeHotspot(m_header, name, area, kVoiceInk, panel::kFocusTint);
    label->setFont(panel::font(panel::kSmallText));
    // openVoice() is virtual, so a click reaches a derived class's override.
    connect(label, &CHotspotLabel::hotspotClicked, this, &ChannelStrip::openVoice);
    return label;
}

void ChannelStrip::connectMemAPI(IMemAPI* api)
{
    storeMemAPI(api);
    if (!memapi())
        return;
    // Uses the part set by setPartIndex(), or 0 if that was not called.
    m_voice.watch(*memapi(), *this, m_part);
    // Fills the labels at once rather than at the next change; the argument is unused.
    voicesChanged(0);
}

void ChannelStrip::voicesChanged(int)
{
    // A change may be reported before there is a voice to read, and the labels then stay as they
    // are.
    if (!memapi() || !m_voice.isWatching())
        return;
    m_voiceName->setText(m_voice.name());
    m_category->setText(m_voice.category());
}

void ChannelStrip::languageChange()
{
    setWindowTitle(tr("ChannelStrip"));
    m_voiceName->setText({});
    m_category->setText({});
    m_partNumber->setText(tr("Part1"));
    // The static meta object gives "ChannelStrip" as the context even for an object of a derived
    // class, where metaObject() could give another name.
    translateControls(staticMetaObject.className());
}
