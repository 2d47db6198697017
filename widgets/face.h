#pragma once

#include "widgets/export.h"

#include <QObject>
#include <QPixmap>

#include <functional>

namespace widgets {

/// The cached picture of a widget, kept as one of its members. It is drawn when it is next needed, so any
/// number of changes cost one drawing.
///
/// A change of the widget's size, font, palette, focus or enabled state invalidates it by itself. Activating
/// the window does not even repaint the widget.
class KVWIDGETS_EXPORT Face : public QObject {
public:
    /// `draw` gets a transparent picture, and a painter with the widget's font and active colours.
    Face(QWidget& widget, std::function<void(QPainter&)> draw);

    /// Has the picture drawn anew and the widget repainted.
    void invalidate();

    /// Shows this picture until the next invalidation; null invalidates.
    void install(const QPixmap* picture);

    const QPixmap& picture();

    /// Puts the picture on the widget. For its `paintEvent`.
    void paint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();

    QWidget& m_widget;
    std::function<void(QPainter&)> m_draw;
    QPixmap m_picture;
    bool m_stale = true;
    qreal m_pixelRatio = 1;
};

} // namespace widgets
