#pragma once

#include "widgets/face.h"
#include "widgets/frame_strip.h"

#include <QLabel>

/// A short text on a skinned background. It is bound to nothing: its owner gives it the texts. The first row
/// of its strip is the normal background and the last the disabled one.
class KVWIDGETS_EXPORT CLabelDisplay : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(QPixmap combinedImage READ stripImage WRITE setcombinedImage)
    Q_PROPERTY(bool inverseColorOnFocus READ inverseColorOnFocus WRITE setInverseColorOnFocus)
    Q_PROPERTY(bool editable READ editable WRITE setEditable)
    Q_PROPERTY(QString editFormat READ editFormat WRITE setEditFormat)
    Q_PROPERTY(bool greyOnDisable READ isGreyOnDisable WRITE setGreyOnDisable)

public:
    explicit CLabelDisplay(QWidget* parent = nullptr, const char* name = nullptr);

    bool editable() const { return m_editable; }
    const QString& editFormat() const { return m_editFormat; }
    int nSubImages() const { return m_strip.rows; }
    const QPixmap* combinedImage() const { return &m_strip.image; }
    const QColor& focusColor() const { return m_focusColor; }
    bool inverseColorOnFocus() const { return m_inverseOnFocus; }
    bool isGreyOnDisable() const { return m_greyOnDisable; }

    void repaintScreenPrimitive(QPainter& painter);

    /// Shows the picture as the face; null draws the face anew.
    void updateErasePixmap(QPixmap* picture = nullptr) { m_face.install(picture); }

public slots:
    /// Hides `QLabel::setText`, which knows nothing of the alternative text.
    virtual void setText(const QString& text);

    /// Leaves out the last two characters.
    virtual void setTextNoUnit(const QString& text);

    /// [any thread; only the GUI thread has an effect] From a begin until 700 ms after its end, `setText`
    /// sets a second text that stands in for the normal one. The pairs nest.
    void altDisplayBegin();
    void altDisplayEnd();

    /// Leaves one level at once.
    void handle_altDisplayEnd();

    void setFocusColor(const QColor& colour);
    void setInverseColorOnFocus(bool inverse) { m_inverseOnFocus = inverse; }
    void setGreyOnDisable(bool grey) { m_greyOnDisable = grey; }
    /// How a text wider than the label is cut: by default at both edges, as the alignment places it.
    void setElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }
    void setcombinedImage(const QPixmap& image) { m_strip.image = image; }
    void setnSubImages(int count) { m_strip.rows = count; }

    /// Whether a double-click lets the user type a number.
    void setEditable(bool editable) { m_editable = editable; }
    void setEditFormat(const QString& format) { m_editFormat = format; }
    void acceptNum(double number);

signals:
    /// The typed number. The text stays until the receiver sets another.
    void valueChanged(double number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPixmap stripImage() const { return m_strip.image; }
    bool mode() const { return m_depth > 0; }
    QString& currentText() { return mode() ? m_alternativeText : m_normalText; }
    void showCurrentText();
    void drawFocused(QPainter& painter);
    void drawText(QPainter& painter, const QColor& colour);

    QString m_normalText;
    QString m_alternativeText;
    int m_depth = 0;
    int m_pendingEnds = 0;

    widgets::FrameStrip m_strip;
    QColor m_focusColor;
    bool m_inverseOnFocus = false;
    bool m_greyOnDisable = false;
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    bool m_editable = false;
    QString m_editFormat;
    widgets::Face m_face{*this, [this](QPainter& painter) { repaintScreenPrimitive(painter); }};
};
