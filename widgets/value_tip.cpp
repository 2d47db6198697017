/*
 * Shows a small label under a control while the pointer is on it. The label filters the control's
 * events: entering places and shows it, leaving or hiding the control hides it, and the control
 * still receives the event.
 */
#include "widgets/value_tip.h"

#include <QEvent>

namespace widgets {
namespace {

constexpr QColor kTipColour(255, 255, 60);
constexpr QSize kPadding(2, 2);

} // namespace

ValueTip::ValueTip(QWidget& control)
    : QLabel(control.parentWidget())
{
    QPalette colours;
    colours.setColor(QPalette::Window, kTipColour);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    // The tip covers the control's bottom row, where it would take the pointer away and so hide itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A control without a parent leaves the tip without one too, which makes it a window of its
    // own.
    if (isWindow())
        setWindowFlags(Qt::ToolTip | Qt::WindowTransparentForInput);

    hide();
    // The empty size makes the first setTipText fit the label even if the text equals the present
    // one.
    resize(0, 0);
    placeBelow(control);
    control.installEventFilter(this);
}

void ValueTip::setTipText(const QString& text)
{
    if (text == this->text() && !size().isEmpty())
        return;
    const QFontMetrics metrics = fontMetrics();
    resize(QSize(metrics.horizontalAdvance(text), metrics.height()) + kPadding);
    setText(text);
}

void ValueTip::placeBelow(const QWidget& control)
{
    move(control.geometry().bottomLeft());
}

bool ValueTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        // Placed anew at each entry, as the control may have moved since.
        placeBelow(*static_cast<QWidget*>(watched));
        show();
        raise();
    } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
        hide();
    }
    return false;
}

void OptionalValueTip::setWanted(bool wanted, QWidget& control)
{
    // The QPointer becomes null once the tip is deleted, so a later call can make a new one.
    if (!wanted)
        delete m_tip;
    else if (!m_tip)
        m_tip = new ValueTip(control);
}

void OptionalValueTip::setText(const QString& text)
{
    if (m_tip)
        m_tip->setTipText(text);
}

} // namespace widgets
