/*
 * Keeps a picture-drawn slider, a parameter and a text readout in step. A parameter change enters
 * through process(), which adopts the range before it sets the value; the change then passes
 * through valueChange(), which writes to the memory unless the update is silent. Both paths renew
 * the text. The geometry rests on the thumb frame: its length fixes the travel given by
 * available(), on which the mappings between value and position depend. A new thumb image or row
 * count therefore calls rangeChange() before the face is invalidated.
 */
#include "widgets/fader.h"

#include "widgets/focus.h"
#include "widgets/saturate.h"
#include "widgets/smooth_pictures.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kInitialMaximum = 1023;
constexpr int kRowCountMask = 0b11111;
constexpr int kPreferredLengthInHandles = 4;
constexpr std::chrono::milliseconds kBlockedTextDelay{50};

} // namespace

CFader::CFader(QWidget* parent, const char* name)
    : CSlider(0, kInitialMaximum, kDefaultPageStep, 0, Qt::Vertical, parent, name)
{
    setFocusPolicy(Qt::WheelFocus);
}

CFader::~CFader()
{
    // Detaches while the members and the slider base still exist, since process() uses both.
    detachFromMemAPI();
}

void CFader::connectMemAPI()
{
    if (isConnected())
        registerWithMemAPI();
}

void CFader::process(const Q_UINT8* rawData, int operation, Q_UINT32)
{
    if (!beginProcess() || !isConnected())
        return;

    setWidgetShowState(this);
    widgets::adoptParameterRange(*this);
    const auto [wanted, effect] = evaluate(rawData, operation);
    // Has to outlive the setValue() below, because valueChange() asks isSilent() before it writes.
    const TMemSilentHelper silent(silentCounter(), effect);
    // Compares the bounded value, as a wanted value outside the range can come down to the one
    // already set.
    if (bound(wanted) != value()) {
        setValue(wanted);
        return;
    }

    // The same value may be another parameter's now, with another law and text.
    if (tracking_state() == Idle)
        rangeChange();
    renewText();
}

void CFader::valueChange()
{
    CSlider::valueChange();
    // Without a ready API the change stays within the slider: nothing is written and no text goes
    // out.
    if (!readyMemAPI())
        return;
    if (!isSilent())
        writeToMemory(value());
    renewText();
}

void CFader::acceptNum(double number)
{
    if (readyMemAPI())
        setValue(widgets::beginTypedChange(*this, m_tableId, number));
}

void CFader::renewText()
{
    // A text that falls due while signals are blocked is tried once more after 50 ms, and dropped
    // if they are still blocked then.
    if (signalsBlocked())
        QTimer::singleShot(kBlockedTextDelay, this, &CFader::emit_textualValueChange);
    else
        emit_textualValueChange();
}

void CFader::emit_textualValueChange()
{
    if (signalsBlocked())
        return;
    const QString text =
        readyMemAPI() ? widgets::tableText(*this, m_tableId, value()) : QString::number(value());
    m_tip.setText(text);
    emit textualValueChange(text);
}

void CFader::setNumberToolTip(bool wanted)
{
    if (wanted == numberToolTip())
        return;
    m_tip.setWanted(wanted, *this);
    // Comes after setWanted() so that a new tip gets the current text at once.
    if (wanted)
        emit_textualValueChange();
}

// Mirrors a value within its range. A range across zero is mirrored about zero, so 10 in -64 to 63
// becomes -10; any other about its middle, so 100 in 0 to 1023 becomes 923. The sum is formed in
// 64 bits because min + max may not fit an int.
int CFader::applyFlipedTransformation(int value, int min, int max) const
{
    if (!m_flipped)
        return value;
    const bool spansZero = min < 0 && max > 0;
    return widgets::saturate((spansZero ? 0 : std::int64_t{min} + max) - value);
}

// The API's law works on unflipped positions, so its result is mirrored along the travel. The
// linear fallback mirrors the value before mapping it. valueFromPosition() takes the same steps in
// reverse order.
int CFader::positionFromValue(int value) const
{
    int position = available();
    if (IMemAPI* api = connectedMemAPI(); api && api->MAPI_reservedJ(&position, a, b, value) == S_OK)
        return applyFlipedTransformation(position, 0, available());
    return CSlider::positionFromValue(applyFlipedTransformation(value, minValue(), maxValue()));
}

int CFader::valueFromPosition(int position) const
{
    const int alongTheLaw = applyFlipedTransformation(position, 0, available());
    int value = available();
    if (IMemAPI* api = connectedMemAPI(); api && api->MAPI_reservedI(&value, a, b, alongTheLaw) == S_OK)
        return value;
    return applyFlipedTransformation(CSlider::valueFromPosition(position), minValue(), maxValue());
}

QPoint CFader::handleCorner() const
{
    return isVertical() ? QPoint(0, sliderStart()) : QPoint(sliderStart(), 0);
}

QRect CFader::sliderRect() const
{
    return m_thumb.isEmpty() ? CSlider::sliderRect() : QRect(handleCorner(), m_thumb.frameSize());
}

int CFader::getSlideLength() const
{
    return isVertical() ? sliderRect().height() : sliderRect().width();
}

int CFader::getSlideThickness() const
{
    return isVertical() ? sliderRect().width() : sliderRect().height();
}

// The travel of the handle: 170 for a fader 200 high with a thumb 30 high.
int CFader::available() const
{
    return (isVertical() ? height() : width()) - getSlideLength();
}

QSize CFader::sizeHint() const
{
    // Polishing can apply a style sheet that sets the thumb image, so it has to precede the
    // measuring.
    ensurePolished();
    const QSize upright(getSlideThickness(), kPreferredLengthInHandles * getSlideLength());
    return isVertical() ? upright : upright.transposed();
}

void CFader::setThumbImage(const QPixmap& image)
{
    m_thumb.image = image;
    // Another frame size changes the travel, so the handle's place must be worked out again for
    // the same value.
    rangeChange();
    m_face.invalidate();
}

void CFader::setnSubImages(int count)
{
    // Keeps the low five bits: 33 becomes 1 and 32 becomes 0. With 0 the strip is empty and
    // sliderRect() falls back to the base class.
    m_thumb.rows = count & kRowCountMask;
    rangeChange();
    m_face.invalidate();
}

void CFader::setFlipValues(bool flipped)
{
    m_flipped = flipped;
    rangeChange();
}

void CFader::useDisabledImage(bool always)
{
    if (std::exchange(m_looksDisabled, always) != always)
        m_face.invalidate();
}

void CFader::setPixmap(const QPixmap& background)
{
    m_background = background;
    m_face.invalidate();
}

void CFader::repaintScreenPrimitive(QPainter& painter)
{
    widgets::smoothWhereScaled(painter, m_background);
    painter.drawPixmap(0, 0, m_background);
    // With a single row both states use row 0.
    const int row = isEnabled() && !m_looksDisabled ? 0 : m_thumb.rows - 1;
    if (widgets::showsFocus(*this, m_focusColor))
        painter.drawPixmap(handleCorner(), widgets::focusLook(m_thumb.frame(row), m_focusColor));
    else
        m_thumb.draw(painter, row, 0, handleCorner());
}

bool CFader::event(QEvent* event)
{
    // Sends out a first text without waiting for a change of value.
    if (event->type() == QEvent::Polish)
        emit_textualValueChange();
    return CSlider::event(event);
}

void CFader::paintEvent(QPaintEvent*)
{
    m_face.paint();
}

void CFader::mouseDoubleClickEvent(QMouseEvent*)
{
    // The base class would take it for another press.
}
