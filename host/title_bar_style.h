#pragma once

#include <QProxyStyle>

/// The application's style, but for the buttons of a workspace window's title bar, which are the editor's own
/// pictures, at twice the size where the screen has more pixels than Qt. [GUI thread]
class TitleBarStyle final : public QProxyStyle {
    Q_OBJECT

public:
    TitleBarStyle();

    /// The strip of the button's looks at rest, under the pointer and pressed, drawn at the ratio, or at that
    /// of scale 1 where there is no other; a null pixmap for a button that the style leaves to Qt's.
    static QPixmap picture(SubControl button, qreal ratio);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};
