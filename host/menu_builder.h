#pragma once

#include "host/add_on_descriptor.h"

class CUserInterfaceServer;
class IMemAPI;

/// [GUI thread] Makes a menu item of every record with a menu path; a `QAction`'s data is its id. This is
/// also where each descriptor learns its add-on's id. `memory` may be null.
void addAddOnMenus(AddOnList& addOns, IMemAPI* memory, CUserInterfaceServer& server);
