#pragma once

#include "tests/addons/panels/panel_rig.h"

#include <QMap>
#include <QRect>
#include <QRegion>

#include <filesystem>

namespace test {

/// A picture as a widget shows it: the room that it takes, and the pixels in that room.
struct ShownPicture {
    QSize room;
    QSize pixels;
    qreal ratio = 1;

    friend bool operator==(const ShownPicture&, const ShownPicture&) = default;
};

/// Where the widgets of the mixer, the common detail and the detail of part 1 lie, in Qt's pixels, the parts
/// of them that take the pointer, and the pictures that they show with every page painted. Widgets are named
/// by panel, place among the panel's widgets and object name; pictures by their widget and property. Also the
/// pictures of the buttons that a workspace window's title bar shows, as "title" and the button.
struct PanelLayout {
    QMap<QString, QRect> widgets;
    QMap<QString, QRegion> masks;
    QMap<QString, ShownPicture> pictures;
};

/// [GUI thread] Opens the panels, turns each detail panel to every page, and takes down what was painted.
PanelLayout layoutOfPanels(PanelRig& rig);

void write(const PanelLayout& layout, const std::filesystem::path& file);
PanelLayout readLayout(const std::filesystem::path& file);

} // namespace test
