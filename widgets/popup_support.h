#pragma once

#include <QPoint>

class QWidget;

namespace widgets {

/// Where on the screen the top left of a widget's popup window belongs.
QPoint popupAnchor(const QWidget& opener);

/// The release of the press that opened a popup window goes to that window. This stands in for it.
void sendMissedRelease(QWidget& opener);

} // namespace widgets
