#pragma once

#include "memapi/simple_notifier.h"
#include "widgets/binding.h"
#include "widgets/button_images.h"
#include "widgets/cached_data.h"
#include "widgets/face.h"
#include "widgets/toggle_state.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

/// A toggle button that is on while its parameter holds the on value, and writes that value or 0.
///
/// The rows of its combined image are on, off, tracking and, last, disabled. They are cut when the button is
/// polished, which also fixes its size, and later only by `reloadImage` and `setCurrentImage`. Buttons that
/// were constructed with one name below one `TCacheServer` share their images and settings from then on.
class KVWIDGETS_EXPORT COnOffButton : public QPushButton, public TMemProxy {
    Q_OBJECT
    KV_BOUND_WIDGET
    Q_PROPERTY(bool invertedLogic READ invertedLogic WRITE setInvertedLogic)
    Q_PROPERTY(int boolClipValue READ boolClipValue WRITE setBoolClipValue)
    Q_PROPERTY(bool hasOffState READ hasOffState WRITE setHasOffState)
    Q_PROPERTY(bool disabledUI READ disabledUI WRITE setDisabledUI)
    Q_PROPERTY(bool disableAutoHide READ disableAutoHide WRITE setDisableAutoHide)
    Q_PROPERTY(bool hasDisableImage READ hasDisableImage WRITE setHasDisableImage)
    Q_PROPERTY(bool useTrackingImage READ useTrackingImage WRITE setUseTrackingImage)
    Q_PROPERTY(TOnOffStateTrigger offStateTrigger READ offStateTrigger WRITE setOffStateTrigger)
    Q_PROPERTY(TOnOffStateTrigger onStateTrigger READ onStateTrigger WRITE setOnStateTrigger)
    Q_PROPERTY(QPixmap combinedImage READ combinedImage WRITE setCombinedImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(int nImageCategories READ nImageCategories WRITE setnImageCategories)
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)
    Q_PROPERTY(bool imagesSwapped READ imagesSwapped WRITE setimagesSwapped)

public:
    /// When a click toggles the button.
    enum TOnOffStateTrigger { buttonRelease, buttonPush };
    Q_ENUM(TOnOffStateTrigger)

    /// An operation of `process` that takes `extra` for the value, as a user's change.
    static constexpr int kTakeExtra = -1;

    explicit COnOffButton(QWidget* parent = nullptr, const char* name = nullptr);
    ~COnOffButton() override;

    bool isOn() const { return isChecked(); }
    bool invertedLogic() const { return m_data->invertedLogic; }
    int boolClipValue() const { return m_data->boolClipValue; }
    bool hasOffState() const { return m_data->hasOffState; }
    bool disableAutoHide() const override { return m_data->disableAutoHide; }
    bool hasDisableImage() const { return m_data->hasDisableImage; }
    bool useTrackingImage() const { return m_data->useTrackingImage; }
    bool imagesSwapped() const { return m_data->imagesSwapped; }
    int nSubImages() const { return m_data->strip.rows; }
    int nImageCategories() const { return m_data->strip.columns; }
    const QColor& focusColor() const { return m_data->focusColour; }

    /// Null once an image of one category has been cut.
    const QPixmap& combinedImage() const { return m_data->strip.image; }

    /// A backdrop into whose middle the frames are set when they are cut.
    const QPixmap& pixmap() const { return m_backdrop; }
    void setPixmap(const QPixmap& backdrop) { m_backdrop = backdrop; }

    /// The trigger for switching on, and that for switching off.
    virtual TOnOffStateTrigger onStateTrigger() const { return m_data->onTrigger; }
    virtual TOnOffStateTrigger offStateTrigger() const { return m_data->offTrigger; }

    /// The picture of the present state, before the focus and grey looks.
    virtual QPixmap& staticPixmap();

    /// True makes the face follow the memory API's blink phase. The subclass renews it on the blink timer.
    virtual bool blinkingMode() const { return false; }

    /// Begins or ends the pressed look, during which presses are dropped. Returns the previous state.
    bool setClicked(bool pressed);

    virtual void repaintScreenPrimitive(QPainter& painter);

    /// Has the face drawn anew.
    void updateErasePixmap(QPixmap* /*unused*/ = nullptr) { m_face.invalidate(); }

    /// Registers only when a layer has bound the button, and does not read.
    void connectMemAPI() override;

public slots:
    /// Knows no alternative default.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    /// Writes what a `ToggleState` stands for, unless the button is silent.
    virtual void handleStateChanged(int state);

    void setOn(bool on) { setChecked(on); }
    void setNonBoolValue(int value) { process(nullptr, kTakeExtra, static_cast<Q_UINT32>(value)); }

    /// The button reads from the notifier, and writes to it if it has no address of its own. Not owned.
    void setSelectionObject(CSimpleNotifier* notifier) { m_selectionObject = notifier; }

    /// N above 0 makes N - 1 the on value in place of 1, and the button one of a group: without
    /// `hasOffState` the user can only switch it on.
    void setBoolClipValue(int value) { m_data->boolClipValue = value; }
    void setHasOffState(bool has) { m_data->hasOffState = has; }
    void setInvertedLogic(bool inverted) { m_data->invertedLogic = inverted; }
    void setDisableAutoHide(bool disabled) { m_data->disableAutoHide = disabled; }
    void setOnStateTrigger(TOnOffStateTrigger trigger) { m_data->onTrigger = trigger; }
    void setOffStateTrigger(TOnOffStateTrigger trigger) { m_data->offTrigger = trigger; }

    /// True refuses the user without the disabled look.
    void setDisabledUI(bool disabled) override;

    /// With a focus colour the arrow keys toggle the button.
    void setFocusColor(const QColor& colour);

    void setCombinedImage(const QPixmap& image) { m_data->strip.image = image; }
    void setnSubImages(int count);
    void setnImageCategories(int count);
    void setHasDisableImage(bool has);
    void setUseTrackingImage(bool use);
    void setimagesSwapped(bool swapped);
    void reloadImage();

    /// Chooses the column of the combined image.
    void setCurrentImage(int category);

    void updateErasePixmapSlot() { m_face.invalidate(); }
    void clickDelayDone() { setClicked(false); }

signals:
    /// For subclasses; the button does not emit it.
    void valueChanged(int value);

protected:
    /// For a subclass that writes its own values: toggling no longer calls `handleStateChanged`.
    void disconnectAutomaticObserver() { disconnect(m_automaticObserver); }

    /// Takes the state that an operation of `process` has found.
    void handleProcessChange(int operation, bool on, bool forceRebuild);

    widgets::Face& face() { return m_face; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override { m_face.paint(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& point) const override;
    void checkStateSet() override;

private:
    struct COnOffButton_PD : TCachedData {
        TOnOffStateTrigger onTrigger = buttonRelease;
        TOnOffStateTrigger offTrigger = buttonRelease;
        int boolClipValue = 0;
        widgets::FrameStrip strip{.image = {}, .rows = 0};
        widgets::ButtonImages images;
        QColor focusColour;
        bool invertedLogic = false;
        bool disableAutoHide = false;
        bool hasDisableImage = false;
        bool useTrackingImage = true;
        bool imagesSwapped = false;
        bool hasOffState = false;
    };

    int onValue() const;
    bool standsForOn(int value) const { return (value == onValue()) != invertedLogic(); }
    bool lacksOffValue() const { return boolClipValue() != 0 && !hasOffState(); }
    bool isLockedOn() const;
    bool togglesOnPush() const { return (isOn() ? offStateTrigger() : onStateTrigger()) == buttonPush; }
    std::optional<Outcome> outcomeOf(const Q_UINT8* rawData, int operation);
    QPixmap& stateImage(bool on);
    void shareImages();

    std::shared_ptr<COnOffButton_PD> m_data = std::make_shared<COnOffButton_PD>();
    QPixmap m_backdrop;
    int m_category = 0;
    bool m_pressed = false;
    bool m_faceIsOn = false;
    QPointer<CSimpleNotifier> m_selectionObject;
    QMetaObject::Connection m_automaticObserver;
    QTimer m_clickDelay;
    widgets::Face m_face;
};
