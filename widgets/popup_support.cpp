/*
 * Places a popup window at its opener's bottom left and hands the opener a left-button release.
 */
#include "widgets/popup_support.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace widgets {

QPoint popupAnchor(const QWidget& opener)
{
    return opener.mapToGlobal(opener.rect().bottomLeft());
}

void sendMissedRelease(QWidget& opener)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Delivered before the call returns, so the event can live on the stack.
    QCoreApplication::sendEvent(&opener, &release);
}

} // namespace widgets
