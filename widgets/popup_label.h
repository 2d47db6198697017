#pragma once

#include "widgets/export.h"

#include <QPushButton>

class CPopupItem;

/// One cell of a popup's grid window.
class KVWIDGETS_EXPORT CPopupLabel : public QPushButton {
    Q_OBJECT

public:
    enum class Look { Normal, Highlighted, Selected };

    CPopupLabel(CPopupItem& grid, int index, const QSize& size, const QString& text);

    /// The index of its label. Texts may repeat.
    int index() const { return m_index; }

    Look look() const { return m_look; }
    void setLook(Look look);

    QSize sizeHint() const override { return maximumSize(); }

public slots:
    /// Chooses the label and closes the grid.
    void customPressed();

signals:
    /// Never emitted; a cell calls its grid.
    void customClose(CPopupLabel* cell);

protected:
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }

private:
    CPopupItem& m_grid;
    int m_index;
    Look m_look = Look::Normal;
};
