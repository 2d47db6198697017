/*
 * Lays out the master strip from a table of knobs, popups, a switch, a fader and a detail button,
 * and links it to the current document. The constructor builds the controls first and then gives
 * them addresses and texts through languageChange. Once the mixer has bound them to a layer,
 * setMemAPI and then initComboBoxesFromMemAPI complete the setup.
 */
#include "addons/mixer/master_strip.h"

#include "addons/common/panel/picture_frame.h"
#include "include/kestra_voice_data.h"
#include "widgets/popup.h"

namespace {

using enum StripControl::Kind;
using panel::kSmallKnob;

constexpr StripControl kForm[] = {
    {Knob, "MasterEqHiDial", {31, 16}, "00kCommon/kCommEQHiGain", kSmallKnob},
    {Knob, "MasterEqHiMidDial", {31, 47}, "00kCommon/kCommEQHiMidGain", kSmallKnob},
    {Knob, "MasterEqLowMidDial", {31, 78}, "00kCommon/kCommEQLoMidGain", kSmallKnob},
    {Knob, "MasterEqLowDial", {31, 109}, "FBkCommon/kCommEQLoGain", kSmallKnob},
    {Popup, "ReverbType", {9, 149}, "FBkCommonReverb/kRevType", {}, "Hall1"},
    {Popup, "ChorusType", {9, 173}, "FBkCommonChorus/kChoType", {}, "Chorus1", 2},
    {Popup, "ChorusType_2", {9, 208}, "00kCommonMasterEF/kMasterEFType", {}, "V-Distortion"},
    {Switch, "MasterEffectButton", {29, 245}, "FBkCommonMasterEF/kMasterEFSw", panel::kOnOffSwitch},
    {Fader, "MasterFader", {37, 276}, "00kCommon/kCommMasterVol", {"kestra_MasterSliderKnob.png", 1}},
    {DetailButton, "DetailButton", {51, 413}},
};

constexpr QSize kMinimumSize(84, 27);
constexpr QSize kFirstSize(120, 428);

} // namespace

MasterStrip::MasterStrip(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : MixerStrip(parent, name ? name : "MasterStrip", flags)
{
    buildControls(new PictureFrame(this, "BackGround", "kestra_MasterStrip.png"), kForm);
    // Has to follow buildControls, as it walks the controls made there. In MasterStripEx the
    // override is empty, so this call is the one that sets the addresses.
    MasterStrip::languageChange();
    setMinimumSize(kMinimumSize);
    resize(kFirstSize);
}

void MasterStrip::setMemAPI(IMemAPI* api)
{
    storeMemAPI(api);
    // The cast yields null for an object of another type, and then no name is announced.
    if (auto* const document = api ? dynamic_cast<IKestraVoiceData*>(api->MAPI_qself()) : nullptr)
        document->setCurrentFileName(QString(document->getCurrentFileName()));
}

void MasterStrip::initComboBoxesFromMemAPI()
{
    if (!memapi())
        return;
    // The popups are children of the background frame, not of the strip; findChildren still finds
    // them because it searches recursively.
    for (CPopup* popup : findChildren<CPopup*>())
        panel::fillPopupLabels(*popup);
}

void MasterStrip::languageChange()
{
    setWindowTitle(tr("MasterStrip"));
    translateControls(staticMetaObject.className());
}
