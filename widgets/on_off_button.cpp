/*
 * Ties the checked state of a push button to a value in memory and paints it from frames cut out
 * of one image. Values come in through `process`, which maps them with `standsForOn` and calls
 * `setChecked` under a silent counter. A user's toggle goes out through `handleStateChanged`,
 * which that counter keeps from writing an incoming value back. Changes of the look invalidate
 * `m_face`, which then has `repaintScreenPrimitive` draw it anew. Settings and images live in
 * `m_data`, which buttons may share once polished, while the column, the pressed look and the
 * notifier belong to one button.
 */
#include "widgets/on_off_button.h"

#include "memapi/observer_event.h"
#include "utilities/threading.h"
#include "widgets/cache_server.h"
#include "widgets/focus.h"
#include "widgets/saturate.h"
#include "widgets/smooth_pictures.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

/// Keeps the tracking look long enough to be seen after a quick click.
constexpr std::chrono::milliseconds kClickDelay{100};

// Negative counts become 0, and just the low eight bits are kept: 300 is stored as 44.
int storedCount(int count)
{
    return static_cast<std::uint8_t>(std::max(count, 0));
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool canClick(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

COnOffButton::COnOffButton(QWidget* parent, const char* name)
    : QPushButton(parent)
    , m_face(*this, [this](QPainter& painter) {
        // Remembers which state was painted, for `checkStateSet` to compare.
        m_faceIsOn = isOn();
        repaintScreenPrimitive(painter);
    })
{
    setObjectName(name);
    m_data->key = objectName();
    setCheckable(true);
    TMemProxy::setNumDefaultKind(0);

    m_automaticObserver = connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        handleStateChanged(on ? ToggleState::On : ToggleState::Off);
    });
    m_clickDelay.setSingleShot(true);
    m_clickDelay.setTimerType(Qt::PreciseTimer);
    m_clickDelay.callOnTimeout(this, &COnOffButton::clickDelayDone);
}

COnOffButton::~COnOffButton()
{
    detachFromMemAPI();
}

// The value

void COnOffButton::connectMemAPI()
{
    if (isConnected())
        registerWithMemAPI();
}

void COnOffButton::process(const Q_UINT8* rawData, int operation, Q_UINT32 extra)
{
    // Widgets may not be touched off the main thread, so the call ends in a posted event and its
    // arguments are dropped.
    if (!NS_Utilities::mainThreadRunning()) {
        if (IMemAPI* api = memAPI())
            MAPI_postObserverEvent(api, this);
        return;
    }
    if (operation != kTakeExtra && !m_selectionObject && !readyMemAPI())
        return;

    setWidgetShowState(this);
    if (operation == kTakeExtra) {
        handleProcessChange(operation, standsForOn(static_cast<int>(extra)), false);
    } else if (operation <= ProcessOperation::Copy) {
        if (const auto outcome = outcomeOf(rawData, operation);
            outcome && operation != ProcessOperation::Copy)
            handleProcessChange(outcome->effect, standsForOn(outcome->value), extra != 0);
    }
}

std::optional<TMemProxy::Outcome> COnOffButton::outcomeOf(const Q_UINT8* rawData, int operation)
{
    if (!m_selectionObject)
        return evaluate(rawData, operation);
    if (operation == ProcessOperation::MemoryChanged)
        return Outcome{m_selectionObject->getValue(), operation};
    if (!memAPI() || !m_selectionObject->readyMemAPI())
        return std::nullopt;

    // Defaults and clipboard records are those of the notifier's address.
    return std::invoke(&COnOffButton::evaluate, *m_selectionObject, rawData, operation);
}

void COnOffButton::handleProcessChange(int operation, bool on, bool forceRebuild)
{
    if (operation >= ProcessOperation::Copy)
        return;
    // `setChecked` emits nothing when the state stays the same, so a forced redraw has to be asked
    // for here.
    if (forceRebuild)
        m_face.invalidate();
    const TMemSilentHelper silent(silentCounter(), operation);
    setChecked(on);
}

void COnOffButton::handleStateChanged(int state)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    m_face.invalidate();
    if (!memAPI() || isSilent())
        return;

    const bool on = state == ToggleState::On;
    // With a clip value of 3 the on value is 2: on writes 2 and off writes 0, or the reverse with
    // inverted logic.
    const int value = on != invertedLogic() ? onValue() : 0;
    // A group member that goes off because another went on must not overwrite the other's value
    // with 0.
    if (!on && value == 0 && lacksOffValue())
        return;
    if (memAPIReady())
        writeToMemory(value);
    else if (m_selectionObject)
        m_selectionObject->setValue(value);
}

int COnOffButton::onValue() const
{
    // A clip value of 1 gives 0, and 3 gives 2. The subtraction is done in 64 bits, since the
    // smallest int has no predecessor.
    return boolClipValue() == 0 ? 1 : widgets::saturate(std::int64_t{boolClipValue()} - 1);
}

// Compares the value held by the notifier, or else the one in memory, instead of asking `isOn`.
// The mouse and key handlers refuse the user while this is true, because a group member is left by
// choosing another.
bool COnOffButton::isLockedOn() const
{
    if (!lacksOffValue() || !memAPI())
        return false;
    if (m_selectionObject)
        return m_selectionObject->getValue() == onValue();
    return memAPIReady() && widgets::valueInMemory(*this) == onValue();
}

// The face

void COnOffButton::setDisabledUI(bool disabled)
{
    TMemProxy::setDisabledUI(disabled);
    m_face.invalidate();
}

void COnOffButton::setFocusColor(const QColor& colour)
{
    m_data->focusColour = colour;
    setFocusPolicy(Qt::StrongFocus);
    m_face.invalidate();
}

void COnOffButton::setnSubImages(int count)
{
    m_data->strip.rows = storedCount(count);
    m_face.invalidate();
}

void COnOffButton::setnImageCategories(int count)
{
    m_data->strip.columns = storedCount(count);
}

void COnOffButton::setHasDisableImage(bool has)
{
    m_data->hasDisableImage = has;
    m_face.invalidate();
}

void COnOffButton::setUseTrackingImage(bool use)
{
    m_data->useTrackingImage = use;
    m_face.invalidate();
}

void COnOffButton::setimagesSwapped(bool swapped)
{
    m_data->imagesSwapped = swapped;
    m_face.invalidate();
}

void COnOffButton::setCurrentImage(int category)
{
    if (category < 0 || category >= nImageCategories())
        return;
    m_category = category;
    reloadImage();
}

void COnOffButton::reloadImage()
{
    widgets::FrameStrip& strip = m_data->strip;
    const bool cutByAnother = m_data->shareCount > 1;
    if (cutByAnother || strip.isEmpty())
        return;

    // The chosen category may lie beyond a column count lowered since: category 3 of 2 columns
    // falls back to column 1.
    m_data->images = widgets::ButtonImages::cut(strip, {.column = std::min(m_category, strip.columns - 1),
                                                        .swapped = imagesSwapped(),
                                                        .lastRowIsDisabled = hasDisableImage(),
                                                        .backdrop = m_backdrop});
    setFixedSize(m_data->images.first.deviceIndependentSize().toSize());
    // A single column leaves no other to choose later, so the source image is let go.
    if (strip.columns == 1)
        strip.image = {};
    m_face.invalidate();
}

void COnOffButton::shareImages()
{
    const QString key = std::exchange(m_data->key, {});
    TCacheServer* cache = TCacheServer::above(*this);
    // With several columns each button picks its own through `m_category`, which one set of shared
    // images could not serve.
    if (key.isEmpty() || !cache || nImageCategories() != 1)
        return;
    // An entry of another type under the same name gives null here, and the button keeps its own
    // data.
    if (auto shared = std::dynamic_pointer_cast<COnOffButton_PD>(cache->shareData(key, m_data)))
        m_data = std::move(shared);
}

QPixmap& COnOffButton::stateImage(bool on)
{
    return on != imagesSwapped() ? m_data->images.first : m_data->images.second;
}

QPixmap& COnOffButton::staticPixmap()
{
    // The pressed look goes before blinking, and blinking before the disabled picture. Without a
    // memory API the phase stays false, which selects the off picture.
    if (!m_pressed && blinkingMode()) {
        bool phase = false;
        if (const IMemAPI* api = memAPI())
            api->MAPI_blinkingTimer(&phase);
        return stateImage(phase);
    }
    if (!isEnabled() && !m_data->images.disabled.isNull())
        return m_data->images.disabled;
    if (m_pressed && useTrackingImage())
        return m_data->images.tracking;
    return stateImage(isOn());
}

void COnOffButton::repaintScreenPrimitive(QPainter& painter)
{
    if (m_data->images.first.isNull())
        return;
    widgets::smoothWhereScaled(painter, m_data->images.first);
    if (widgets::showsFocus(*this, focusColor()))
        painter.drawPixmap(0, 0, widgets::focusLook(staticPixmap(), focusColor()));
    else if (!isEnabled() && !hasDisableImage())
        painter.drawPixmap(0, 0, widgets::disabledLook(stateImage(isOn())));
    else
        painter.drawPixmap(0, 0, staticPixmap());
}

// The face follows the state also while signals are blocked.
void COnOffButton::checkStateSet()
{
    if (isOn() != m_faceIsOn)
        m_face.invalidate();
}

bool COnOffButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Sharing comes first, so that frames already cut by another button are taken over instead
        // of being cut again.
        shareImages();
        reloadImage();
        break;
    case QEvent::EnabledChange:
    case QEvent::Hide:
    case QEvent::WindowBlocked:
        // The release that would end the pressed look may never come.
        setClicked(false);
        break;
    default:
        break;
    }
    return QPushButton::event(event);
}

// Mouse and keys

bool COnOffButton::setClicked(bool pressed)
{
    m_clickDelay.stop();
    if (pressed != m_pressed)
        m_face.invalidate();
    return std::exchange(m_pressed, pressed);
}

bool COnOffButton::hitButton(const QPoint& point) const
{
    return rect().contains(point) && !isLockedOn();
}

void COnOffButton::mousePressEvent(QMouseEvent* event)
{
    if (disabledUI() || m_pressed || event->button() != Qt::LeftButton || isLockedOn())
        return;

    // Read before the base class can toggle the button, after which the other trigger would apply.
    const bool atOnce = togglesOnPush();
    setClicked(!atOnce);
    const QPointer<COnOffButton> alive(this);
    QPushButton::mousePressEvent(event);
    // Handing the press to the base class's release handler completes the click now; the real
    // release then finds the button up.
    if (atOnce && alive)
        QPushButton::mouseReleaseEvent(event);
}

void COnOffButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressed && !m_clickDelay.isActive()) {
        // The trigger is read while the old state still holds, since the base class toggles
        // further down. A delay that is already running is not restarted.
        if (disabledUI() || m_data->images.tracking.isNull() || togglesOnPush())
            setClicked(false);
        else
            m_clickDelay.start(kClickDelay);
    }
    QPushButton::mouseReleaseEvent(event);
    // The base class ignores a release that ends no press, which would pass it on to the parent.
    event->accept();
}

void COnOffButton::keyPressEvent(QKeyEvent* event)
{
    const bool toggles = focusColor().isValid() && isArrow(event->key());
    // Refused arrows and Space are swallowed, so that the arrows do not move the focus; Return,
    // Enter and Select go on to the parent.
    if ((toggles || canClick(event->key())) && (disabledUI() || isLockedOn()))
        event->setAccepted(toggles || event->key() == Qt::Key_Space);
    else if (toggles)
        toggle();
    else
        QPushButton::keyPressEvent(event);
}
