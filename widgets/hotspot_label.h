#pragma once

#include "widgets/label_display.h"

/// `Qt::MouseButton` bits together with the editor's modifier word.
using ButtonState = int;

/// A label that reports clicks strictly inside a rectangle. With a focus colour, Space and Return click too.
class KVWIDGETS_EXPORT CHotspotLabel : public CLabelDisplay {
    Q_OBJECT
    Q_PROPERTY(QRect hotSpot READ hotSpot WRITE setHotSpot)
    Q_PROPERTY(ButtonState hotButtons READ hotButtons WRITE setHotButtons)

public:
    using CLabelDisplay::CLabelDisplay;

    const QRect& hotSpot() const { return m_hotSpot; }
    ButtonState hotButtons() const { return m_hotButtons; }

public slots:
    void setHotSpot(const QRect& area) { m_hotSpot = area; }
    void setHotButtons(ButtonState buttons) { m_hotButtons = buttons; }

signals:
    void hotspotClicked();
    void hotspotDoubleClicked();

    /// Follows the signal above with what else was held down: 0 for a plain double-click.
    void hotspotDoubleClicked(ButtonState state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isHot(const QMouseEvent& event) const;

    QRect m_hotSpot;
    ButtonState m_hotButtons = Qt::LeftButton;
};
