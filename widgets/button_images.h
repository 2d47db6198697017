#pragma once

#include "widgets/frame_strip.h"

namespace widgets {

/// The pictures of an on/off button, cut from one column of a strip.
struct ButtonImages {
    QPixmap first;  ///< Shows "on", unless the button swaps the two.
    QPixmap second; ///< The first again, if the strip has a single row.
    QPixmap tracking;
    QPixmap disabled;

    struct Options {
        int column = 0;
        bool swapped = false;
        bool lastRowIsDisabled = false;
        QPixmap backdrop{}; ///< If there is one, every frame is set into its middle.
    };

    static ButtonImages cut(const FrameStrip& strip, const Options& options);
};

} // namespace widgets
