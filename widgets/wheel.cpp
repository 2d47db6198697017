#include "widgets/wheel.h"

#include <QWheelEvent>

namespace widgets {

std::int64_t takeWheelSteps(const QWidget& widget, QWheelEvent& event, int stepsPerNotch)
{
    // There is one wheel. The owner is only compared, so it may be gone.
    static const QWidget* owner = nullptr;
    static std::int64_t carried = 0;

    event.accept();
    const std::int64_t turn = std::int64_t{event.angleDelta().y()} * stepsPerNotch;
    const bool turnsBack = turn != 0 && (turn < 0) != (carried < 0);
    if (std::exchange(owner, &widget) != &widget || turnsBack)
        carried = 0;

    const std::int64_t total = carried + turn;
    carried = total % QWheelEvent::DefaultDeltasPerStep;
    return total / QWheelEvent::DefaultDeltasPerStep;
}

} // namespace widgets
