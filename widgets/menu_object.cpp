#include "widgets/menu_object.h"

#include "widgets/popup_support.h"

#include <QMouseEvent>

CMenuObject::CMenuObject(QWidget& owner)
    : QMenu(&owner)
    , m_owner(owner)
{
    setObjectName("popup");
    setMouseTracking(true);
}

void CMenuObject::openBelowOwner()
{
    setNoReplayFor(&m_owner);
    popup(widgets::popupAnchor(m_owner));
}

// The release of the opening click lies outside, and must leave the list open.
void CMenuObject::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos()))
        QMenu::mouseReleaseEvent(event);
}

void CMenuObject::closeEvent(QCloseEvent* event)
{
    event->accept();
    widgets::sendMissedRelease(m_owner);
}
