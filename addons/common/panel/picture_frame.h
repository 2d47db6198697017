#pragma once

#include <QFrame>

/// A borderless frame that shows a picture of the add-on's collection, and has its size. Unlike a palette's
/// background, the picture is not handed down to the children.
class PictureFrame : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap)

public:
    PictureFrame(QWidget* parent, const char* name, const QString& picture);

    /// Null until first painted.
    const QPixmap& pixmap() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QString m_pictureName;
    QPixmap m_picture; ///< Loaded when first painted, which most pages never are.
};
