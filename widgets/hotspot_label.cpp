/*
 * Turns mouse and key presses on a label into click signals. Mouse events count only inside the
 * hot spot, while keys need the focus look instead.
 */
#include "widgets/hotspot_label.h"

#include "utilities/gui_state.h"
#include "widgets/focus.h"

#include <QMouseEvent>
#include <QPointer>

bool CHotspotLabel::isHot(const QMouseEvent& event) const
{
    // The edge does not count: an area of 10 by 10 at the origin is hot from 1 to 8 in both
    // directions.
    return m_hotSpot.contains(event.position().toPoint(), true);
}

void CHotspotLabel::mousePressEvent(QMouseEvent* event)
{
    if ((m_hotButtons & static_cast<int>(event->button())) != 0 && isHot(*event))
        emit hotspotClicked();
}

void CHotspotLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isHot(*event))
        return;

    // The left button made the double-click itself, so it is taken out of the state.
    const Qt::MouseButtons others = event->buttons().setFlag(Qt::LeftButton, false);
    const ButtonState state =
        static_cast<int>(others.toInt()) | NS_Utilities::toModifierWord(event->modifiers());
    // A receiver of the first signal may delete the label; the second is then left out.
    const QPointer alive(this);
    emit hotspotDoubleClicked();
    if (alive)
        emit hotspotDoubleClicked(state);
}

void CHotspotLabel::keyPressEvent(QKeyEvent* event)
{
    if (!widgets::showsFocus(*this, focusColor()))
        return;
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)
        emit hotspotClicked();
    else
        event->ignore();
}
