#pragma once

#include "widgets/range_control.h"

#include <QStyle>
#include <QTimer>
#include <QWidget>

class QStyleOptionSlider;

/// A slider whose geometry a subclass may replace. One that also is a `TMemProxy` neither pages on a click on
/// the groove nor snaps back when the pointer strays.
class KVWIDGETS_EXPORT CSlider : public QWidget, public RangeControl {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int lineStep READ lineStep WRITE setLineStep)
    Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(bool tracking READ tracking WRITE setTracking)
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(TickSetting tickmarks READ tickmarks WRITE setTickmarks)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval)
    Q_PROPERTY(bool horDir READ horDir WRITE setHorDir)

public:
    enum TickSetting { NoMarks = 0, Above = 1, Left = Above, Below = 2, Right = Below, Both = Above | Below };
    Q_ENUM(TickSetting)

    enum State { Idle, Dragging, PagingUp, PagingDown };

    explicit CSlider(QWidget* parent = nullptr, const char* name = nullptr);
    explicit CSlider(Qt::Orientation orientation, QWidget* parent = nullptr, const char* name = nullptr);
    CSlider(int minValue, int maxValue, int pageStep, int value, Qt::Orientation orientation,
            QWidget* parent = nullptr, const char* name = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    virtual void setOrientation(Qt::Orientation orientation);

    /// Without tracking a drag sets the value only at its end.
    bool tracking() const { return m_tracking; }
    virtual void setTracking(bool tracking) { m_tracking = tracking; }

    TickSetting tickmarks() const { return m_tickmarks; }
    virtual void setTickmarks(TickSetting setting);
    int tickInterval() const { return m_tickInterval; }
    virtual void setTickInterval(int interval);

    /// Reverses the wheel, and swaps Home and End.
    bool horDir() const { return m_horDir; }
    void setHorDir(bool reversed) { m_horDir = reversed; }

    using QWidget::setSizePolicy;
    void setSizePolicy(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical, bool heightForWidth);

    State tracking_state() const { return m_state; }
    virtual int tableId() const = 0;

    // Geometry. A position is the handle's distance from the top or left end, from 0 to `available`.

    int sliderStart() const { return m_position; }
    virtual QRect sliderRect() const;
    virtual int getSlideLength() const;
    virtual int getSlideThickness() const;
    virtual int available() const;
    virtual int positionFromValue(int value) const;
    virtual int valueFromPosition(int position) const;

    /// Turns a value into one that grows with the position, and back.
    virtual int applyFlipedTransformation(int value, int min, int max) const = 0;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    virtual void setValue(int value) { RangeControl::setValue(value); }
    void addStep() { addPage(); }
    void subtractStep() { subtractPage(); }
    void addLine() { RangeControl::addLine(); }
    void subtractLine() { RangeControl::subtractLine(); }

signals:
    void valueChanged(int value);
    void sliderPressed();
    void sliderMoved(int value);
    void sliderReleased();

    /// At a press and at a release, for a `CLabelDisplay` that tells the value meanwhile.
    void alternativeDisplayBegin();
    void alternativeDisplayEnd();

protected:
    bool isVertical() const { return m_orientation == Qt::Vertical; }

    /// Called when the handle has moved.
    virtual void repaintHandle() { update(); }

    void valueChange() override;
    void rangeChange() override;

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStyleOptionSlider styleOption() const;
    int styleMetric(QStyle::PixelMetric metric) const;
    bool isMirrored() const { return !isVertical() && isRightToLeft(); }
    bool isBound() const;
    int goodPart(const QPoint& point) const { return isVertical() ? point.y() : point.x(); }
    bool strays(const QPoint& pointer) const;

    void reallyMoveSlider(int position);
    void moveSlider(int position);
    void beginPaging(bool towardsTheStart);
    void repeatTimeout();
    void resetState();

    Qt::Orientation m_orientation;
    TickSetting m_tickmarks = NoMarks;
    int m_tickInterval = 0;
    bool m_tracking = true;
    bool m_horDir = false;

    State m_state = Idle;
    int m_position = 0;
    int m_sliderValue; ///< The handle's value, which runs ahead of the real one without tracking.
    int m_pressValue = 0;
    int m_clickOffset = 0;
    bool m_dragged = false; ///< Whether the pointer has moved the handle since the press.
    QTimer m_repeatTimer;
};
