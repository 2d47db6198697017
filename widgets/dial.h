#pragma once

#include "widgets/binding.h"
#include "widgets/face.h"
#include "widgets/frame_strip.h"
#include "widgets/rotary_trace.h"
#include "widgets/value_tip.h"

#include <QDial>

#include <atomic>

/// The knob: a dial that is bound to a parameter and shows one frame of a strip for its value. Give it the
/// strip before it is first shown.
class KVWIDGETS_EXPORT CDial : public QDial, public TMemProxy {
    Q_OBJECT
    KV_BOUND_WIDGET
    Q_PROPERTY(QPixmap combinedImage READ stripImage WRITE setCombinedImage)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(int nImageCategories READ nImageCategories WRITE setnImageCategories)
    Q_PROPERTY(bool disableAutoHide READ disableAutoHide WRITE setDisableAutoHide)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(bool numberToolTip READ numberToolTip WRITE setNumberToolTip)
    Q_PROPERTY(int disabledImageIndex READ disabledImageIndex WRITE setdisabledImageIndex)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted)

public:
    /// With this table the value counts samples, and a step is a tenth of a second.
    static constexpr int kSampleTimeTable = -7;

    explicit CDial(QWidget* parent = nullptr, const char* name = nullptr);
    ~CDial() override;

    /// Whether all knobs are dragged up and to the right, instead of around their centre.
    static void setVerticalMode(bool vertical) { s_VerticalMode = vertical; }

    const QPixmap* combinedImage() const { return &m_strip.image; }
    int tableId() const { return m_tableId; }
    int nSubImages() const { return m_strip.rows; }
    int nImageCategories() const { return m_strip.columns; }
    const QColor& focusColor() const { return m_focusColor; }
    bool numberToolTip() const { return m_tip.exists(); }
    int disabledImageIndex() const { return m_disabledRow; }
    bool transparent() const { return m_transparent; }
    bool inverted() const { return m_inverted; }

    /// The row of the strip that stands for the value.
    int currentIndex() const;

    /// The same on the 31 frames of an attenuator's scale, whose value counts tenths of a decibel.
    int getAttKnobIndex(int value) const;

    /// Signals the value and its text, after writing it if asked to. While signals are blocked they are put
    /// off.
    void emitValueChanges(bool write);

    /// [any thread] The same on the GUI thread, nothing elsewhere.
    void triggerEmitValueChanged(bool write);

    /// The steps of a drag. It begins only with the first move after the press.
    void mousePressEventInternal(QMouseEvent* event);
    void mouseMoveEventInternal(QMouseEvent* event);
    void mouseReleaseEventInternal(QMouseEvent* event);

    void repaintScreenPrimitive(QPainter& painter);
    void updateErasePixmap();
    QSize sizeHint() const override;

    void connectMemAPI() override;
    bool disableAutoHide() const override { return m_disableAutoHide; }

    // The geometry of the last drag; see `RotaryTrace`.
    static double Radian(double degrees) { return widgets::RotaryTrace::toRadians(degrees); }
    static double Degree(double radians) { return widgets::RotaryTrace::toDegrees(radians); }
    static double CnvAngle(double angle) { return widgets::RotaryTrace::convertAngle(angle); }
    static double CalcVectorAngle(double x1, double y1, double x2, double y2);
    bool CalcAngle(double x, double y, double& angle) const;
    double GetAngle() const { return Degree(m_trace.angle()); }

    static int translateValue(int value, const int* table, int offset);

public slots:
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    void addLine() { stepBy(singleStep()); }
    void subtractLine() { stepBy(-singleStep()); }
    void addPage() { stepBy(pageStep()); }
    void subtractPage() { stepBy(-pageStep()); }
    void acceptNum(double number);

    void setCombinedImage(const QPixmap& image);
    void setnSubImages(int count);
    void setnImageCategories(int count);
    void setCurrentImage(int category);
    void setdisabledImageIndex(int row) { m_disabledRow = row; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    void setFocusColor(const QColor& colour) { m_focusColor = colour; }
    void setTransparent(bool transparent);
    void setDisableAutoHide(bool disable) { m_disableAutoHide = disable; }

    void setTableId(int id) { m_tableId = id; }
    void setNumberToolTip(bool wanted);

    /// In the alternative mode the text is "OFF" at the minimum and else "ON", from the next refresh on.
    void changeAltAddressMode(bool alternative);
    void handle_changeAltNamedValue(int) { emitValueChanges(false); }

    /// Whether every refresh signals the text, because that depends on more than the value.
    void setfxValueTransform(bool always) { m_emitsOnRefresh = always; }

signals:
    void altAddressMode(bool atMinimum);
    void memoryAPIValueChange(int value);
    void textualValueChange(const QString& text);
    void pixmapValueChange(const QPixmap& picture);
    void dialPressed();
    void dialMoved(int value);
    void dialReleased();

protected:
    static bool verticalMode() { return s_VerticalMode; }

    /// Writes the value, and returns what memory then holds.
    virtual int changeMemApiValue();

    void valueChange() { triggerEmitValueChanged(true); }
    void updateMask();

    void sliderChange(SliderChange change) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPixmap stripImage() const { return m_strip.image; }
    std::int64_t span() const { return std::int64_t{maximum()} - minimum(); }
    void stepBy(int steps);
    void turnTo(const QPoint& globalPointer);
    void emitText(int reported);
    void putOffEmission();
    void polish();
    void followValue();
    QString cacheKey() const;

    static bool s_VerticalMode;

    widgets::FrameStrip m_strip;
    int m_category = -1;
    int m_disabledRow = -1;
    int m_rowShown = -1;
    QColor m_focusColor;
    bool m_inverted = false;
    bool m_transparent = false;
    bool m_disableAutoHide = false;
    widgets::Face m_face{*this, [this](QPainter& painter) { repaintScreenPrimitive(painter); }};

    int m_tableId = 0;
    bool m_alternative = false;
    bool m_alternativeChanged = false;
    bool m_emitsOnRefresh = false;
    bool m_emissionPutOff = false;
    std::atomic<bool> m_refreshForced = false;
    widgets::OptionalValueTip m_tip;

    bool m_pressPending = false;
    bool m_dragging = false;
    QPoint m_pressPoint;
    widgets::RotaryTrace m_trace;
};
