/*
 * A menu that opens below its owner and, once closed, calls `widgets::sendMissedRelease` for that
 * owner.
 */
#pragma once

#include <QMenu>

/// The list that a `CPullDownMenu` opens.
class CMenuObject : public QMenu {
public:
    explicit CMenuObject(QWidget& owner);

    void openBelowOwner();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& m_owner;
};
