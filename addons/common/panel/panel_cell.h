#pragma once

#include <QString>

#include <vector>

enum class PanelCellKind {
    Empty,     ///< Holds a place on the grid.
    ValuePair, ///< A text slider above a knob.
    Switch,
    Dummy, ///< A hidden button.

    // These are made by the panel that has them.
    Popup,
    ArpeggioType,
    NameEditor,
    BankName,
    VoiceName,
};

/// One place on the grid of a page.
struct PanelCell {
    PanelCellKind kind = PanelCellKind::Empty;
    QString caption = {}; ///< Null: the cell has no caption.
    QString address = {};
    bool named = false; ///< The caption takes the address as its object name, to be renamed after it.
};

/// A picture over the page's background, cut from one of its size, which belongs to the page's cells from
/// `first` to `last`. A cell counts as shown while its caption is; a cell without a caption does not count.
/// The picture is named after the page's, the kind and the cells, as "kestra_PartDetailPitchPlate4-6.png".
struct PanelLayer {
    enum class Kind {
        Plate,   ///< Holds its cells: shown while any of them is.
        Diagram, ///< Explains its cells: shown while all of them are.
    };

    Kind kind;
    int first;
    int last;
};

struct PanelPage {
    const char* name;
    const char* frameName;
    const char* picture;
    int tabLeft;
    std::vector<PanelCell> cells;     ///< Row by row, eight to a row.
    std::vector<PanelLayer> layers{}; ///< Bottom first, all below the cells.
};

/// What tells one detail panel from the other.
struct PanelForm {
    const char* name; ///< The default object name, and the context in which the captions are translated.
    const char* headerPicture;
    const char* tabPicture; ///< "%1" stands for the page's number.
    int fontSize;
    std::vector<PanelPage> pages;
};
