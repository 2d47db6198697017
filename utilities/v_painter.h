#pragma once

#include "utilities/export.h"

#include <QPainter>
#include <QPixmap>

namespace NS_Utilities {

/// Paints off screen, starting with the widget's font and colours, and puts the picture on the widget in one
/// piece when it is destroyed. Use it only inside the widget's `paintEvent`.
class KVUTILITIES_EXPORT VPainter : public QPainter {
public:
    explicit VPainter(QWidget* widget);
    virtual ~VPainter();

private:
    QWidget* m_widget;
    QPixmap m_picture;
};

} // namespace NS_Utilities
