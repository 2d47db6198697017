/*
 * Describes the part detail window as data: seven pages, each with its list of cells, its
 * background picture and the layers that belong to it. partDetailForm puts the pages together from
 * one function per page and then adds the layers, picked by picture name out of an included
 * artwork table. PartDetail's slots tab0 to tab6 address the pages by number, so their order
 * counts: general comes first, the receive switches last.
 */
#include "addons/partdetail/part_detail_form.h"

#include "addons/common/panel/controls.h"

#include <string_view>

namespace {

using enum PanelCellKind;

// The bank and voice names have no address: PartDetail::buildOwnCell makes clickable labels for
// them, which get their text by signal. The empty entry counts as a cell, and taking it out would
// move the five after it up by one.
std::vector<PanelCell> general()
{
    return {
        {BankName, "Bank"},
        {VoiceName, "Voice Name"},
        {},
        {ValuePair, "Rcv Channel", "FEkMixPart/kPartRcvCh"},
        {ValuePair, "Part Mode", "FEkMixPart/kPartPartMode"},
        {ValuePair, "Output Sel", "FEkMixPart/kPartOutputSel"},
        {Switch, "Voice EL Pan", "FEkMixPart/kPartVoicePanSw"},
        {ValuePair, "Dry Level", "FEkMixPart/kPartDryLevel"},
    };
}

std::vector<PanelCell> noteAndVelocity()
{
    return {
        {ValuePair, "NoteLimit Low", "FEkMixPart/kPartNoteLmtLo"},
        {ValuePair, "NoteLimit High", "FEkMixPart/kPartNoteLmtHi"},
        {ValuePair, "Vel Limit Low", "FEkMixPart/kPartVeloLmtLo"},
        {ValuePair, "Vel Limit High", "FEkMixPart/kPartVeloLmtHi"},
        {ValuePair, "Vel Sns Depth", "FEkMixPart/kPartVeloSnsDepth"},
        {ValuePair, "Vel Sns Offset", "FEkMixPart/kPartVeloSnsOfst"},
    };
}

std::vector<PanelCell> pitch()
{
    return {
        {ValuePair, "Detune(Hz)", "FEkMixPart/kPartDetune"},
        {ValuePair, "NoteShift", "FEkMixPart/kPartNoteShift"},
        {ValuePair, "PB Rng Upper", "FEkMixPart/kPartPBRngUp"},
        {ValuePair, "PB Rng Lower", "FEkMixPart/kPartPBRngLo"},
        {Switch, "Portamnt SW", "FEkMixPart/kPartPortamentoSw"},
        {ValuePair, "PortamntTime", "FEkMixPart/kPartPortamentoTime"},
        {ValuePair, "PortamntMode", "FEkMixPart/kPartPortamentoMode"},
    };
}

// The captions are simpler than the addresses: Decay Time and Sustain Level are bound to the
// Decay2 time and level. The filter page does the same.
std::vector<PanelCell> amplitudeEnvelope()
{
    return {
        {ValuePair, "Attack Time", "FEkMixPart/kPartAEGAttackTime"},
        {ValuePair, "Decay Time", "FEkMixPart/kPartAEGDecay2Time"},
        {ValuePair, "Sustain Level", "FEkMixPart/kPartAEGDecay2Lvl"},
        {ValuePair, "Release Time", "FEkMixPart/kPartAEGReleaseTime"},
    };
}

// The empty entry fills index 3, so that the four envelope cells start at index 4, after the three
// filter values.
std::vector<PanelCell> filter()
{
    return {
        {ValuePair, "Cutoff", "FEkMixPart/kPartCutoff"},
        {ValuePair, "Resonance", "FEkMixPart/kPartResonance"},
        {ValuePair, "Depth", "FEkMixPart/kPartFEGDepth"},
        {},
        {ValuePair, "Attack Time", "FEkMixPart/kPartFEGAttackTime"},
        {ValuePair, "Decay Time", "FEkMixPart/kPartFEGDecay2Time"},
        {ValuePair, "Sustain Level", "FEkMixPart/kPartFEGDecay2Lvl"},
        {ValuePair, "Release Time", "FEkMixPart/kPartFEGReleaseTime"},
    };
}

// The bands come in the order low, high, mid. Only the mid band has a resonance, which makes the
// count an odd seven.
std::vector<PanelCell> equalizer()
{
    return {
        {ValuePair, "Low Freq(Hz)", "FEkMixPart/kPartEQLoFreq"},
        {ValuePair, "Low Gain", "FEkMixPart/kPartEQLoGain"},
        {ValuePair, "High Freq(Hz)", "FEkMixPart/kPartEQHiFreq"},
        {ValuePair, "High Gain", "FEkMixPart/kPartEQHiGain"},
        {ValuePair, "Mid Freq(Hz)", "FEkMixPart/kPartEQMidFreq"},
        {ValuePair, "Mid Gain", "FEkMixPart/kPartEQMidGain"},
        {ValuePair, "Mid Resonance", "FEkMixPart/kPartEQResonance"},
    };
}

// These are addressed under FEkEditorSwitches, whereas the cells with an address on the other
// pages use FEkMixPart. A Dummy without caption or address follows the 17 switches as the 18th
// entry.
std::vector<PanelCell> receiveSwitches()
{
    return {
        {Switch, "Arpeggio SW", "FEkEditorSwitches/kPartArpeggioSw"},
        {Switch, "Control Chng", "FEkEditorSwitches/kPartControlSw"},
        {Switch, "Bank Select", "FEkEditorSwitches/kPartBankSw"},
        {Switch, "ProgramChng", "FEkEditorSwitches/kPartProgramSw"},
        {Switch, "After Touch", "FEkEditorSwitches/kPartAfterTouchSw"},
        {Switch, "Pitch Bend", "FEkEditorSwitches/kPartPitchBendSw"},
        {Switch, "Vol / Exp", "FEkEditorSwitches/kPartVolSw"},
        {Switch, "Pan", "FEkEditorSwitches/kPartPanSw"},
        {Switch, "Sustn/Sostnt", "FEkEditorSwitches/kPartSustnSw"},
        {Switch, "Mod Wheel", "FEkEditorSwitches/kPartModSw"},
        {Switch, "Foot Ctrl1", "FEkEditorSwitches/kPartFootCtrl1Sw"},
        {Switch, "Foot Ctrl2", "FEkEditorSwitches/kPartFootCtrl2Sw"},
        {Switch, "Foot Switch", "FEkEditorSwitches/kPartFootSwitchSw"},
        {Switch, "Breath Ctrl", "FEkEditorSwitches/kPartBreathSw"},
        {Switch, "Assign Knob1", "FEkEditorSwitches/kPartAssign1Sw"},
        {Switch, "Assign Knob2", "FEkEditorSwitches/kPartAssign2Sw"},
        {Switch, "Ribbon Ctrl", "FEkEditorSwitches/kPartRibbonSw"},
        {Dummy},
    };
}

// A kind of voice hides the cells that it lacks, so each plate and each diagram of a cell lies in its own
// layer. The artwork lists them as it draws them.
struct PictureLayer {
    std::string_view picture;
    PanelLayer layer;
};

using enum PanelLayer::Kind;

// The included lines are the initializers of this array, so each must be a constant expression.
// The using above lets them name a layer's kind without qualification.
constexpr PictureLayer kLayers[] = {
#include "artwork/partdetail_layers.inc"
};

// Keeps the table's order, which is the order in which the artwork draws the layers. The match is
// exact: a picture name that differs in one letter gives an empty list and no error.
std::vector<PanelLayer> layersOf(std::string_view picture)
{
    std::vector<PanelLayer> layers;
    for (const PictureLayer& each : kLayers) {
        if (each.picture == picture)
            layers.push_back(each.layer);
    }
    return layers;
}

} // namespace

PanelForm partDetailForm()
{
    // The fourth value grows by 59 from page to page: 197 + 6 * 59 = 551.
    std::vector<PanelPage> pages{
        {"GeneralPage", "frame3", "kestra_PartDetailGeneral.png", 197, general()},
        {"NoteVel", "frame4", "kestra_PartDetailNoteVelo.png", 256, noteAndVelocity()},
        {"PitchPage", "frame6", "kestra_PartDetailPitch.png", 315, pitch()},
        {"AEGPage", "frame6_2", "kestra_PartDetailAEG.png", 374, amplitudeEnvelope()},
        {"FEGPage", "frame6_3", "kestra_PartDetailFEG.png", 433, filter()},
        {"PartEQPage", "frame6_4", "kestra_PartDetailPartEQ.png", 492, equalizer()},
        {"RCV_SWPage", "frame6_5", "kestra_PartDetailRcvSw.png", 551, receiveSwitches()},
    };
    // Taken by reference, as the layers must land in the pages themselves, and done before the
    // vector is moved into the form.
    for (PanelPage& page : pages)
        page.layers = layersOf(page.picture);
    return {.name = "PartDetail",
            .headerPicture = "kestra_PartDetailTab.png",
            .tabPicture = "kestra_Prt-%1-TabBtn.png",
            .fontSize = panel::kSmallText,
            .pages = std::move(pages)};
}
