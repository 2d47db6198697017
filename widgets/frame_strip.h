#pragma once

#include "widgets/export.h"

#include <QPixmap>

class QWidget;

namespace widgets {

/// A combined image: equal frames, a row for each state and a column for each image category.
struct KVWIDGETS_EXPORT FrameStrip {
    QPixmap image;
    int rows = 1;
    int columns = 1;

    /// True without an image, or with a count below 1. Such a strip draws nothing.
    bool isEmpty() const { return frameSize().isEmpty(); }

    /// In the widget's pixels.
    QSize frameSize() const;

    /// Fixes the widget's size to that of a frame, unless the strip is empty.
    void fit(QWidget& widget) const;

    /// A copy of one frame; null outside the grid.
    QPixmap frame(int row, int column = 0) const;

    /// Draws nothing outside the grid.
    void draw(QPainter& painter, int row, int column = 0, const QPoint& at = {}) const;

private:
    QSize storedFrameSize() const;
    bool contains(int row, int column) const;
};

/// The looks of a frame. Both are as transparent as the frame.
KVWIDGETS_EXPORT QPixmap disabledLook(const QPixmap& frame);
KVWIDGETS_EXPORT QPixmap focusLook(const QPixmap& frame, const QColor& focusColour);

/// The text of a disabled widget.
inline constexpr QColor kDisabledTextColour(128, 128, 128);

} // namespace widgets
