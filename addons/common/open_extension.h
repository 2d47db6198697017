#pragma once

#include "include/add_on_ids.h"

class IClientServices;

/// [GUI thread] Opens and activates a window, or runs a command. Does nothing without services.
void openExtension(IClientServices* services, const QUuid& addOnId, int index);
