/*
 * Describes the common detail panel as data: for each of its eight pages a function or an inline
 * list gives the cells, and commonDetailForm joins them with names and pictures. The three effect
 * pages share withEffectParameters, which appends sixteen parameters below their own first row.
 * Some addresses are constants because CommonDetail also uses them to watch a parameter or to find
 * its controls, so cell and lookup must keep the same text.
 */
#include "addons/commondetail/common_detail_form.h"

#include "addons/common/panel/controls.h"
#include "addons/common/panel/part_count.h"

namespace {

using enum PanelCellKind;
using Cells = std::vector<PanelCell>;

constexpr int kEffectParameters = 16;
// With eight cells to a row, this is the start of the second row.
constexpr std::size_t kFirstEffectParameterCell = 8;

Cells arpeggiator()
{
    return {
        {ArpeggioType, "Type"},
        {},
        {Switch, "Arp SW", kArpeggioSwitchAddress},
        {ValuePair, "ARP Tempo", "00kCommon/kCommARPTempo"},
        {ValuePair, "ARP Swing", "00kCommon/kCommARPSwing"},
        {ValuePair, "Transmit Ch", "00kCommon/kCommARPMIDICh"},
        {Switch, "MIDI Out Sw", "00kCommon/kCommARPMIDISw"},
        {ValuePair, "ARP Hold", "00kCommon/kCommARPHold"},

        {ValuePair, "NoteLimitLow", "00kCommon/kCommARPNoteLmtLo"},
        {ValuePair, "NoteLimitHigh", "00kCommon/kCommARPNoteLmtHi"},
        {ValuePair, "Vel Limit Low", "00kCommon/kCommARPVeloLmtLo"},
        {ValuePair, "Vel Limit High", "00kCommon/kCommARPVeloLmtHi"},
        {ValuePair, "Key Mode", "00kCommon/kCommARPKeyMode"},
        {ValuePair, "Vel Mode", "00kCommon/kCommARPVeloMode"},
        {ValuePair, "ChangeTiming", "00kCommon/kCommARPChangeTiming"},
        {ValuePair, "Unit Multiply", "00kCommon/kCommARPUnitMulti"},

        {ValuePair, "QuantValue", "00kCommon/kCommARPQuantValue"},
        {ValuePair, "QuantStrength", "00kCommon/kCommARPQuantStrength"},
        {ValuePair, "Velocity Rate", "00kCommon/kCommARPVeloRate"},
        {ValuePair, "GateTimeRate", "00kCommon/kCommARPGateRate"},
    };
}

/// Adds the parameters whose meaning depends on the effect's type: in every other cell, from the second row.
Cells withEffectParameters(Cells cells, const QString& addressStem)
{
    // Fills the first row up with empty cells, so that the parameters start at a row's beginning:
    // reverb brings five cells and gets three more. A first row of more than eight cells would be
    // cut off.
    cells.resize(kFirstEffectParameterCell);
    for (int index = 0; index < kEffectParameters; ++index) {
        // Index 0 makes the caption "Param0" and an address ending in 1. The caption is a
        // placeholder: being named, it carries the address as its object name, by which
        // CommonDetail fetches the label for the current effect type.
        cells.push_back({.kind = ValuePair,
                         .caption = "Param" + QString::number(index),
                         .address = addressStem + QString::number(index + 1),
                         .named = true});
        // The gap puts the parameters in cells 8, 10 and so on up to 38, four to a row, for 40
        // cells in all.
        cells.emplace_back();
    }
    return cells;
}

Cells reverb()
{
    const Cells firstRow{
        {Popup, "Type", "FCkCommonReverb/kRevType"},         {},
        {ValuePair, "Return", "FCkCommonReverb/kRevReturn"}, {},
        {ValuePair, "Pan", "FCkCommonReverb/kRevPan"},
    };
    return withEffectParameters(firstRow, "FCkCommonReverb/kRevParam");
}

Cells chorus()
{
    const Cells firstRow{
        {Popup, "Type", "FCkCommonChorus/kChoType"},
        {},
        {ValuePair, "Return", "FCkCommonChorus/kChoReturn"},
        {},
        {ValuePair, "Pan", "FCkCommonChorus/kChoPan"},
        {},
        {ValuePair, "SendChoToRev", "FCkCommonChorus/kChoChoToRev"},
    };
    return withEffectParameters(firstRow, "FCkCommonChorus/kChoParam");
}

// Each band takes half a row. The three middle bands have no shape, and an empty cell in its place
// keeps the next band on its half: the low band fills cells 0 to 3, the mid band starts at 8 and
// the high band at 16.
Cells masterEqualizer()
{
    return {
        {ValuePair, "LowGain(dB)", "FCkCommonEQ/kEQGain1"},
        {ValuePair, "LowFreq(kHz)", kLowFrequencyAddress},
        {ValuePair, "LowQ", "FCkCommonEQ/kEQQ1"},
        {ValuePair, "LowShape", kLowShapeAddress},
        {ValuePair, "LoMdGain(dB)", "FCkCommonEQ/kEQGain2"},
        {ValuePair, "LoMdFreq(kHz)", "FCkCommonEQ/kEQFreq2"},
        {ValuePair, "LoMidQ", "FCkCommonEQ/kEQQ2"},
        {},

        {ValuePair, "MidGain(dB)", "FCkCommonEQ/kEQGain3"},
        {ValuePair, "MidFreq(kHz)", "FCkCommonEQ/kEQFreq3"},
        {ValuePair, "MidQ", "FCkCommonEQ/kEQQ3"},
        {},
        {ValuePair, "HiMdGain(dB)", "FCkCommonEQ/kEQGain4"},
        {ValuePair, "HiMdFreq(kHz)", "FCkCommonEQ/kEQFreq4"},
        {ValuePair, "HiMidQ", "FCkCommonEQ/kEQQ4"},
        {},

        {ValuePair, "HighGain(dB)", "FCkCommonEQ/kEQGain5"},
        {ValuePair, "HighFreq(kHz)", "FCkCommonEQ/kEQFreq5"},
        {ValuePair, "HighQ", "FCkCommonEQ/kEQQ5"},
        {ValuePair, "HighShape", "FCkCommonEQ/kEQShape5"},
    };
}

Cells masterEffect()
{
    const Cells firstRow{
        {Popup, "Type", "FCkCommonMasterEF/kMasterEFType"},
        {},
        {Switch, "Switch", "FCkCommonMasterEF/kMasterEFSw"},
    };
    return withEffectParameters(firstRow, "FCkCommonMasterEF/kMasterEFParam");
}

Cells insertionSwitches()
{
    Cells cells;
    const auto add = [&](const QString& caption, int bit) {
        // The number becomes a two-digit hexadecimal prefix of the address: part index 15 gives
        // "0fkEditorSwitches/kPartInsert", and 0x13 gives "13kEditorSwitches/kPartInsert".
        cells.push_back({Switch, caption, QString::asprintf("%02xkEditorSwitches/kPartInsert", bit)});
    };
    for (int part = 0; part < panel::kPartCount; ++part)
        add("Part " + QString::number(part + 1), part);
    // The order here is that on the page, not that of the numbers: AD comes first although its
    // number is the highest.
    for (const auto& [caption, bit] : {std::pair{"AD", 0x13}, {"XB1", 0x10}, {"XB2", 0x11}, {"XB3", 0x12}})
        add(caption, bit);
    return cells;
}

Cells controllerNumbers()
{
    return {
        {ValuePair, "Asgn1Ctrl Num", "FCkCommon/kCommAssign1CtrlNo"},
        {ValuePair, "Asgn2Ctrl Num", "FCkCommon/kCommAssign2CtrlNo"},
        {ValuePair, "FC1 Ctrl Num", "FCkCommon/kCommFC1CtrlNo"},
        {ValuePair, "FC2 Ctrl Num", "FCkCommon/kCommFC2CtrlNo"},
        {ValuePair, "BC Ctrl Num", "FCkCommon/kCommBCCtrlNo"},
        {ValuePair, "RB Ctrl Num", "FCkCommon/kCommRBCtrlNo"},
    };
}

} // namespace

PanelForm commonDetailForm()
{
    // The position in this list is the index that showPage takes, from 0 for the arpeggiator to 7
    // for the name. Moving an entry therefore changes what tab0 to tab7 and the console's page
    // requests open.
    std::vector<PanelPage> pages{
        {"ArpeggiatorPage", "frame3", "kestra_CommonDetailArpeggiator.png", 139, arpeggiator()},
        {"ReverbPage", "frame4", "kestra_CommonDetailReverb.png", 198, reverb()},
        {"ChorusPage", "frame6", "kestra_CommonDetailChorus.png", 256, chorus()},
        {"MEQPage", "frame6_2", "kestra_CommonDetailMEQ.png", 316, masterEqualizer()},
        {"MasterEffectPage", "frame6_3", "kestra_CommonDetailMasterEffect.png", 375, masterEffect()},
        {"InsertionSwitchPage", "frame6_4", "kestra_CommonDetailInsertionSw.png", 434, insertionSwitches()},
        {"ControlNumberPage", "frame6_5", "kestra_CommonDetailControlNumber.png", 493, controllerNumbers()},
        {"MultiNamePage", "frame32", "kestra_CommonDetailName.png", 551, {{NameEditor, "Name"}, {Dummy}}},
    };
    return {.name = "CommonDetail",
            .headerPicture = "kestra_CommonDetailTab.png",
            .tabPicture = "kestra_Com-%1-TabBtn.png",
            .fontSize = panel::kNormalText,
            .pages = std::move(pages)};
}
