#pragma once

#include <cstdint>

class QWheelEvent;
class QWidget;

namespace widgets {

/// [GUI thread] Accepts the event and returns the whole steps that it makes, positive away from the user.
/// What a fine wheel turns less than a step is carried over, until it turns back or over another widget.
std::int64_t takeWheelSteps(const QWidget& widget, QWheelEvent& event, int stepsPerNotch = 1);

} // namespace widgets
