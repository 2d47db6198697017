#pragma once

#include "widgets/binding.h"
#include "widgets/frame_strip.h"
#include "widgets/toggle_state.h"

#include <QRadioButton>
#include <QTimer>

/// Stands for one value of a parameter: it checks itself while memory holds that value, and writes it when it
/// is checked. It never unchecks itself; put the buttons of a parameter into an exclusive `QButtonGroup`.
///
/// It draws the rows on, off and tracking of a combined image that has them, else its separate images, else
/// the style's radio button.
class KVWIDGETS_EXPORT CRadioButton : public QRadioButton, public TMemProxy {
    Q_OBJECT
    KV_BOUND_WIDGET
    Q_PROPERTY(QPixmap offState READ offState WRITE setOffState)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(QPixmap onState READ onState WRITE setOnState)
    Q_PROPERTY(int onValue READ onValue WRITE setOnValue)
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(QPixmap combinedImage READ combinedImage WRITE setCombinedImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)

public:
    explicit CRadioButton(QWidget* parent = nullptr, const char* name = nullptr);
    ~CRadioButton() override;

    const QPixmap& offState() const { return m_offImage; }
    const QPixmap& trackingState() const { return m_trackingImage; }
    const QPixmap& onState() const { return m_onImage; }
    const QPixmap& combinedImage() const { return m_strip.image; }
    int nSubImages() const { return m_strip.rows; }
    int onValue() const { return m_onValue; }
    int clickDelay() const { return m_clickDelayMs; }

    void connectMemAPI() override { registerWithMemAPI(); }

public slots:
    /// Never writes, not for a reset or a paste either.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    /// `ToggleState::On` writes the on value. Any other state lets memory decide.
    void handleStateChanged(int state);

    /// Also fixes the button's size.
    void setOffState(const QPixmap& image);
    void setTrackingState(const QPixmap& image) { m_trackingImage = image; }
    void setOnState(const QPixmap& image) { m_onImage = image; }
    void setCombinedImage(const QPixmap& image) { m_strip.image = image; }
    void setnSubImages(int count) { m_strip.rows = count; }
    void setOnValue(int value) { m_onValue = value; }

    /// How long a button with a tracking image looks pressed, and drops presses, after a release.
    void setClickDelay(int milliseconds) { m_clickDelayMs = milliseconds; }
    void clickDelayDone();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void nextCheckState() override;

private:
    void followMemory();
    QPixmap currentImage() const;

    QPixmap m_offImage;
    QPixmap m_trackingImage;
    QPixmap m_onImage;
    widgets::FrameStrip m_strip{.image = {}, .rows = 0};
    int m_onValue = 0;
    int m_clickDelayMs = 100;
    bool m_pressed = false;
    bool m_staysChecked = false;
    bool m_following = false;
    QTimer m_clickTimer;
};
