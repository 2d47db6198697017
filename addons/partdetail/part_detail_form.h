#pragma once

#include "addons/common/panel/panel_cell.h"

/// The seven pages of the part detail panel. Every address leaves the part open.
PanelForm partDetailForm();
