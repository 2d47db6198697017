#pragma once

#include "addons/dialogs/export.h"

#include <chrono>

/// Every wait of the dialogs add-on.
struct DialogTimeouts {
    using Duration = std::chrono::milliseconds;

    Duration firstAnswer{8000};    ///< From a request to the first progress.
    Duration nextProgress{4000};   ///< From one progress to the next.
    Duration presetProgress{8000}; ///< The same, in the dialog for the preset voices.
    Duration fullBarShown{100};    ///< Before a dialog closes by itself.
    Duration fileCommand{50};      ///< Lets the opening of the command finish first.
    Duration presetOffer{250};     ///< After the saved windows have been reopened.
};

/// [GUI thread] Only tests change them. A change holds for the whole process, from the next wait on.
KVDIALOGSADDON_EXPORT DialogTimeouts& dialogTimeouts();
