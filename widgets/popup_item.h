#pragma once

#include "widgets/label_grid.h"
#include "widgets/popup.h"
#include "widgets/popup_label.h"

#include <QLabel>

/// The window that a `CPopup` opens: its labels as a grid of cells. A choice closes and deletes it; Escape
/// and a click outside only close it.
class KVWIDGETS_EXPORT CPopupItem : public QLabel {
    Q_OBJECT

public:
    /// Takes its layout, font and selection from `popupParent`, which must not be null.
    CPopupItem(CPopup* popupParent, const QStringList& labels, QWidget* parent);

    /// Both ignore null and the cells of other windows. `selectLabel` may destroy the window.
    void highlightLabel(CPopupLabel* cell);
    void selectLabel(CPopupLabel* cell);

public slots:
    /// Shows the window below the selector.
    void popup();

    /// Shows the window, moved as far as it takes to lie on the selector's screen.
    void adjustPositionToRect();

    void customClose(CPopupLabel* cell, bool select);
    void cancelClose();

    void setPopupParent(CPopup* popupParent) { m_popupParent = popupParent; }
    CPopup* getPopupParent() const { return m_popupParent; }

    /// The first only stores the index; the second shows it too.
    void setSelectedItem(int index) { m_selected = index; }
    void updateSelected(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CPopupLabel* createLabel(const QSize& size, const QString& text);
    CPopupLabel* cellAt(int index) const { return m_cells.value(index); }
    bool owns(const CPopupLabel* cell) const { return cell && cell->parent() == this; }
    void updateLooks();

    QPointer<CPopup> m_popupParent;
    widgets::LabelGrid m_grid;
    QList<CPopupLabel*> m_cells;
    int m_selected;
    int m_highlighted = widgets::LabelList::kNone;
};
