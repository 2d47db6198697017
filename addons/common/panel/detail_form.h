#pragma once

#include "addons/common/panel/panel_cell.h"

#include <QWidget>

class COnOffButton;
class IMemAPI;
class QStackedWidget;

/// A detail panel: a header with tab buttons above a stack of pages, each a grid of cells.
///
/// The widgets of a cell are created in the order slider, knob, caption, and the panels' walks rely on that:
/// never `raise` one.
class DetailForm : public QWidget {
public:
    /// A page that does not exist switches all tabs off and leaves the shown page.
    virtual void showPage(int page);

    /// Null until an extension class attaches one.
    virtual IMemAPI* memapi() const { return nullptr; }

protected:
    DetailForm(PanelForm form, QWidget* parent, const char* name, Qt::WindowFlags flags);

    /// Fills the pages with their cells. For the constructor of the class that has `buildOwnCell`.
    void buildPages();

    /// Makes the widget of a kind that only this panel has, relative to `origin` in `frame`.
    virtual void buildOwnCell(const PanelCell& cell, QWidget* frame, QPoint origin) = 0;

    virtual void languageChange() = 0;

    QWidget* header() const { return m_header; }

    /// The parents of the cells, one for each page.
    const std::vector<QWidget*>& pageFrames() const { return m_frames; }

    /// Shows or hides each page's layers after the cells that they belong to.
    void showLayersOfShownCells();

    void changeEvent(QEvent* event) override;

private:
    /// A layer's picture, and the captions of its cells.
    struct Layer {
        PanelLayer::Kind kind;
        QWidget* picture;
        std::vector<const QWidget*> captions;
    };

    void addPage(const PanelPage& page);
    void addLayers(const PanelPage& page, QWidget* frame);
    /// Returns the caption, or null.
    const QWidget* buildCell(const PanelCell& cell, QWidget* frame, QPoint origin);

    const PanelForm m_form;
    QWidget* m_header = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::vector<QWidget*> m_frames;
    std::vector<COnOffButton*> m_tabs;
    std::vector<std::vector<Layer>> m_layers; ///< For each page.
};
