#pragma once

#include <QRect>
#include <QVariant>

#include <vector>

class QDataStream;

struct SavedWindow {
    QString key;    ///< The text of a `WindowKey`.
    QRect geometry; ///< As `EditorFrame::placement` gives it.
    QVariant privateData;
    unsigned state = 0; ///< The frame's `Qt::WindowStates`; stored, but of no use to the editor.
};

/// The lowest window first.
using WindowLayout = std::vector<SavedWindow>;

/// Four variants for each window, then four invalid ones.
void writeLayout(QDataStream& stream, const WindowLayout& layout);

/// Reads untrusted bytes. Of a damaged layout it gives the entries before the damage.
WindowLayout readLayout(QDataStream& stream);
