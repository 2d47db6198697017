#include "widgets/radio_button.h"

#include "widgets/focus.h"
#include "widgets/smooth_pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

namespace {

constexpr int kOnRow = 0;
constexpr int kOffRow = 1;
constexpr int kTrackingRow = 2;

/// Whether the focus was moved to the button, and did not merely return to it or come with a press.
bool isDeliberate(Qt::FocusReason reason)
{
    return reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason
           && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace

CRadioButton::CRadioButton(QWidget* parent, const char* name)
    : QRadioButton(parent)
{
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    setAutoExclusive(false); // Siblings may serve other parameters.
    TMemProxy::setNumDefaultKind(0);

    connect(this, &QAbstractButton::toggled, this,
            [this](bool on) { handleStateChanged(on ? ToggleState::On : ToggleState::Off); });
    m_clickTimer.setSingleShot(true);
    m_clickTimer.callOnTimeout(this, &CRadioButton::clickDelayDone);
}

CRadioButton::~CRadioButton()
{
    detachFromMemAPI();
}

void CRadioButton::process(const Q_UINT8* rawData, int operation, Q_UINT32)
{
    if (!beginProcess())
        return;
    setWidgetShowState(this);
    evaluate(rawData, operation); // A paste must take its record from the stream, and a copy add one.
    followMemory();
}

void CRadioButton::handleStateChanged(int state)
{
    if (state == ToggleState::On && !isSilent())
        writeToMemory(m_onValue);

    // Also after a write: a group unchecks the old button before this one writes, and that takes the check
    // back for as long as memory is on its side.
    followMemory();
}

void CRadioButton::followMemory()
{
    // Two buttons of one group with one value would take the check from each other for ever.
    if (m_following || !readyMemAPI())
        return;
    const QScopedValueRollback following(m_following, true);

    const bool current = widgets::valueInMemory(*this) == m_onValue;
    setFocusPolicy(current ? Qt::StrongFocus : Qt::NoFocus);
    if (current) {
        const TMemSilentHelper silent(silentCounter());
        setChecked(true);
    }
}

void CRadioButton::setOffState(const QPixmap& image)
{
    m_offImage = image;
    setFixedSize(image.deviceIndependentSize().toSize());
}

void CRadioButton::clickDelayDone()
{
    if (std::exchange(m_pressed, false))
        update();
}

bool CRadioButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        return true;
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::Hide:
    case QEvent::WindowBlocked:
        clickDelayDone();
        break;
    default:
        break;
    }
    return QRadioButton::event(event);
}

void CRadioButton::mousePressEvent(QMouseEvent* event)
{
    if (std::exchange(m_pressed, true))
        return;
    update();
    QRadioButton::mousePressEvent(event);
}

void CRadioButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_trackingImage.isNull())
        clickDelayDone();
    else
        m_clickTimer.start(std::max(m_clickDelayMs, 0));

    const QPointer<CRadioButton> alive(this);
    if (hitButton(event->pos())) {
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
    }
    if (!alive)
        return;

    // Taking the focus may have checked the button, and the click must not undo that.
    m_staysChecked = isChecked() && isDown();
    QRadioButton::mouseReleaseEvent(event);
    if (alive)
        m_staysChecked = false;
}

void CRadioButton::nextCheckState()
{
    if (!std::exchange(m_staysChecked, false))
        QRadioButton::nextCheckState();
}

void CRadioButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    if (isDeliberate(event->reason()))
        setChecked(true);
}

QPixmap CRadioButton::currentImage() const
{
    if (!m_strip.isEmpty() && m_strip.rows > kTrackingRow) {
        const QPixmap frame = m_strip.frame(m_pressed ? kTrackingRow : isChecked() ? kOnRow : kOffRow);
        return isEnabled() ? frame : widgets::disabledLook(frame);
    }
    if (m_pressed && !m_trackingImage.isNull())
        return m_trackingImage;
    return isChecked() ? m_onImage : m_offImage;
}

void CRadioButton::paintEvent(QPaintEvent* event)
{
    const QPixmap image = currentImage();
    if (image.isNull()) {
        QRadioButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    widgets::smoothWhereScaled(painter, image);
    painter.drawPixmap(0, 0, image);
    if (hasFocus())
        widgets::drawFocusRect(painter, rect(), palette().color(backgroundRole()));
}
