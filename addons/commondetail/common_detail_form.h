#pragma once

#include "addons/common/panel/panel_cell.h"

inline constexpr auto kArpeggioTypeAddress = "00kCommon/kCommARPType";
inline constexpr auto kArpeggioSwitchAddress = "00kCommon/kCommARPSw";
inline constexpr auto kLowFrequencyAddress = "FCkCommonEQ/kEQFreq1";
inline constexpr auto kLowShapeAddress = "FCkCommonEQ/kEQShape1";

/// The eight pages of the common detail panel.
PanelForm commonDetailForm();
