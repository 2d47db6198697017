#pragma once

#include "widgets/binding.h"
#include "widgets/face.h"
#include "widgets/frame_strip.h"
#include "widgets/slider.h"
#include "widgets/value_tip.h"

/// A slider that is bound to a parameter and has a picture for its handle. The first row of the thumb image
/// is the normal look and the last the disabled one. Without a `pixmap` the parent shows through.
class KVWIDGETS_EXPORT CFader : public CSlider, public TMemProxy {
    Q_OBJECT
    KV_BOUND_WIDGET
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(QPixmap thumbImage READ thumbImage WRITE setThumbImage)
    Q_PROPERTY(bool flipValues READ flipValues WRITE setFlipValues)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(bool numberToolTip READ numberToolTip WRITE setNumberToolTip)
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit CFader(QWidget* parent = nullptr, const char* name = nullptr);
    ~CFader() override;

    int nSubImages() const { return m_thumb.rows; }
    const QPixmap& thumbImage() const { return m_thumb.image; }
    bool flipValues() const { return m_flipped; }
    int tableId() const override { return m_tableId; }
    const QColor& focusColor() const { return m_focusColor; }
    bool numberToolTip() const { return m_tip.exists(); }
    const QPixmap& pixmap() const { return m_background; }

    QRect sliderRect() const override;
    int getSlideLength() const override;
    int getSlideThickness() const override;
    int available() const override;
    QSize sizeHint() const override;

    /// The memory API may have a law of its own for the parameter; else the mapping is linear.
    int positionFromValue(int value) const override;
    int valueFromPosition(int position) const override;
    int applyFlipedTransformation(int value, int min, int max) const override;

    void valueChange_bridge() { valueChange(); }
    void repaintScreenPrimitive(QPainter& painter);

    /// Shows the picture as the face; null draws the face anew.
    void updateErasePixmap(QPixmap* picture = nullptr) { m_face.install(picture); }

    void connectMemAPI() override;

public slots:
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    void setThumbImage(const QPixmap& image);
    void setnSubImages(int count);
    void useDisabledImage(bool always);
    void setPixmap(const QPixmap& background);
    void setFocusColor(const QColor& colour) { m_focusColor = colour; }

    /// Puts the maximum at the top or left.
    void setFlipValues(bool flipped);

    void setTableId(int id) { m_tableId = id; }
    void setNumberToolTip(bool wanted);
    void emit_textualValueChange();
    void acceptNum(double number);

signals:
    void textualValueChange(const QString& text);

protected:
    void valueChange() override;
    void repaintHandle() override { m_face.invalidate(); }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    static constexpr int kDefaultTable = 5;

    QPoint handleCorner() const;
    IMemAPI* connectedMemAPI() const { return isConnected() ? readyMemAPI() : nullptr; }
    void renewText();

    widgets::FrameStrip m_thumb;
    QPixmap m_background;
    QColor m_focusColor;
    int m_tableId = kDefaultTable;
    bool m_flipped = false;
    bool m_looksDisabled = false;
    widgets::OptionalValueTip m_tip;
    widgets::Face m_face{*this, [this](QPainter& painter) { repaintScreenPrimitive(painter); }};
};
