#pragma once

#include "widgets/binding.h"
#include "widgets/face.h"
#include "widgets/frame_strip.h"

#include <QFrame>

#include <limits>

/// An indicator: it shows the frame whose row is its parameter's value, and never changes that by itself.
/// With boolean logic the row is 1 for the compare value and else 0.
class KVWIDGETS_EXPORT StateDisplayWidget : public QFrame, public TMemProxy {
    Q_OBJECT
    KV_BOUND_WIDGET
    Q_PROPERTY(bool booleanLogic READ booleanLogic WRITE setBooleanLogic)
    Q_PROPERTY(int cmpValue READ cmpValue WRITE setCmpValue)
    Q_PROPERTY(QPixmap combinedImage READ combinedImage WRITE setCombinedImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)

public:
    explicit StateDisplayWidget(QWidget* parent = nullptr, const char* name = nullptr);
    ~StateDisplayWidget() override;

    int value() const { return m_value; }
    bool booleanLogic() const { return m_booleanLogic; }
    int cmpValue() const { return m_cmpValue; }
    const QPixmap& combinedImage() const { return m_strip.image; }
    int nSubImages() const { return m_strip.rows; }

    void repaintScreenPrimitive(QPainter& painter) { m_strip.draw(painter, pixmapId(m_value)); }

    /// Shows the picture as the face; null draws the face anew.
    void updateErasePixmap(QPixmap* picture = nullptr) { m_face.install(picture); }

    void connectMemAPI() override;

public slots:
    /// Ignores every operation but a change of memory.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    /// [any thread; only the GUI thread has an effect] Shows the value without writing it.
    void setValue(int value);

    /// Writes the value; it shows when memory reports it.
    void setValueFromData(int value) { writeToMemory(value); }

    void setBooleanLogic(bool boolean);
    void setCmpValue(int value);
    void setCombinedImage(const QPixmap& image);
    void setnSubImages(int count);

signals:
    /// Carries the part as the layers count it.
    void clicked(int part);

protected:
    /// The row for a value; -1 for a strip without rows.
    int pixmapId(int value) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override { m_face.paint(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static constexpr int kNothingRead = -std::numeric_limits<int>::max();

    widgets::FrameStrip m_strip;
    int m_value = kNothingRead;
    int m_cmpValue = 0;
    bool m_booleanLogic = false;
    bool m_pressed = false;
    widgets::Face m_face{*this, [this](QPainter& painter) { repaintScreenPrimitive(painter); }};
};
