/*
 * Keeps a bounded value, the parameter in memory and a line of text in step. News from memory
 * enters through process, while typed numbers enter through acceptNum and setValue. A changed
 * value reaches valueChange, which writes to memory unless the change is silent. Either way
 * renewText builds the text again and repaints only if it differs.
 */
#include "widgets/text_slider.h"

#include "widgets/focus.h"
#include "widgets/frame_strip.h"
#include "widgets/number_text.h"
#include "widgets/saturate.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr QSize kPreferredSize(33, 14);
constexpr double kMillisecondsPerSecond = 1000;

} // namespace

CTextSlider::CTextSlider(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : CTextSlider(0, kDefaultMaximum, kDefaultPageStep, 0, parent, name)
{
    if (flags)
        setWindowFlags(flags);
}

CTextSlider::CTextSlider(int minValue, int maxValue, int pageStep, int value, QWidget* parent,
                         const char* name)
    : QWidget(parent)
    , RangeControl(minValue, maxValue, pageStep, value)
{
    setObjectName(name);
    setFocusPolicy(Qt::WheelFocus);
}

CTextSlider::~CTextSlider()
{
    detachFromMemAPI();
}

void CTextSlider::process(const Q_UINT8* rawData, int operation, Q_UINT32)
{
    if (!beginProcess())
        return;

    setWidgetShowState(this);
    widgets::adoptParameterRange(*this);
    const auto [wanted, effect] = evaluate(rawData, widgets::withoutAlternativeReset(operation));
    // Must stand before setValue, because valueChange asks isSilent to decide whether to write to
    // memory.
    const TMemSilentHelper silent(silentCounter(), effect);
    // An unchanged value still gets its text renewed, since a label, the divisor or the table may
    // have changed meanwhile.
    if (bound(wanted) != value())
        setValue(wanted);
    else
        renewText();
}

void CTextSlider::forceUpdate()
{
    if (!memAPI())
        return;
    process(nullptr, ProcessOperation::MemoryChanged, 0);
    // process can return before it touches the text, so the text is renewed here too. The repaint
    // after it happens even if the text is the same.
    renewText();
    repaintScreen();
}

void CTextSlider::valueChange()
{
    int reported = value();
    if (readyMemAPI() && !isSilent()) {
        writeToMemory(value());
        reported = widgets::valueInMemory(*this);
    }
    renewText();
    emit valueChanged(reported);
}

void CTextSlider::acceptNum(double number)
{
    IMemAPI* api = memAPI();
    if (!api)
        return;

    // With a divisor of 10, typing 2.5 gives 25. With a divisor of 0 and 48000 samples per second
    // the factor is 48, so 10 milliseconds give 480 samples. A table takes the number without this
    // factor.
    const auto factor =
        static_cast<float>(m_rangeDiv > 0 ? m_rangeDiv : api->MAPI_sampleRate() / kMillisecondsPerSecond);
    const int typed = m_useTable ? api->MAPI_reservedH(m_tableId, static_cast<float>(number))
                                 : widgets::saturate(factor * number);
    setFocus();
    setValue(typed);
}

void CTextSlider::stringForValue(int value, QString& text) const
{
    if (m_lookup) {
        text.clear();
        m_lookup(text, value);
        return;
    }
    if (!memAPI())
        return;

    if (!m_matchLabel.isNull() && value == m_matchValue) {
        text = m_matchLabel;
    } else if (m_useTable) {
        text = widgets::tableText(*this, m_tableId, value);
    } else {
        // The lower limit of 1 prevents a division by zero if the sample rate is 0. At 48000
        // samples per second a value of 24000 becomes 0.5.
        const int divisor = m_rangeDiv > 0 ? m_rangeDiv : std::max(memAPI()->MAPI_sampleRate(), 1);
        text = widgets::formatNumber(m_formatLabel + m_valueLabel,
                                     static_cast<float>(value) / static_cast<float>(divisor));
    }
}

void CTextSlider::renewText()
{
    // Starts from the shown text, so that if stringForValue leaves it alone, setValueText finds no
    // difference and does not repaint.
    QString text = m_valueText;
    stringForValue(value(), text);
    setValueText(std::move(text));
}

void CTextSlider::setValueText(QString text)
{
    if (text == m_valueText)
        return;
    m_valueText = std::move(text);
    repaintScreen();
}

void CTextSlider::repaintScreenPrimitive(QPainter& painter)
{
    painter.fillRect(rect(), painter.background());
    if (!isEnabled() && m_greyOnDisable)
        painter.setPen(widgets::kDisabledTextColour);
    painter.drawText(rect(), Qt::AlignCenter, m_valueText);
    if (m_focusRect && hasFocus())
        widgets::drawFocusRect(painter, rect(), painter.background().color());
}

QSize CTextSlider::sizeHint() const
{
    return kPreferredSize;
}

bool CTextSlider::event(QEvent* event)
{
    // The label, divisor and table setters do not renew the text. Qt polishes a widget before it
    // is first shown, so what was set by then is picked up here.
    if (event->type() == QEvent::Polish)
        renewText();
    return QWidget::event(event);
}

void CTextSlider::paintEvent(QPaintEvent*)
{
    m_face.paint();
}
