/*
 * Carries a value between a parameter's memory and the dial. A refresh enters through process(),
 * which sets the value silently; a change by the user reaches sliderChange(), which has it written
 * and signalled. Both ways meet in emitValueChanges(), where the write flag and the silent state
 * decide whether memory is written. If signals are blocked at that moment, one posted call sends
 * them later.
 */
#include "widgets/dial.h"

#include "appserver/gui_call.h"
#include "utilities/threading.h"
#include "widgets/saturate.h"

#include <QEvent>

namespace {

/// Until the first refresh the range holds any parameter's value, and the value is none of them.
constexpr int kPlaceholderMinimum = static_cast<int>(0xDEADBEAF);
// The span of the two, 2684354624, does not fit an int, so span() has to count in 64 bits.
constexpr int kPlaceholderMaximum = 0x7EADBEEF;
constexpr int kPageStep = 10;

/// This table has a second set of texts, for parameters with this maximum.
constexpr int kTableWithVariant = -3;
constexpr int kVariantMaximum = 5;

} // namespace

bool CDial::s_VerticalMode = false;

CDial::CDial(QWidget* parent, const char* name)
    : QDial(parent)
{
    setObjectName(name);
    setRange(kPlaceholderMinimum, kPlaceholderMaximum);
    setPageStep(kPageStep);
    // setValue() clamps to the range, so the range has to come first: in QDial's default of 0 to
    // 99 this negative value would become 0.
    setValue(kPlaceholderMinimum);
    setFocusPolicy(Qt::WheelFocus);
}

CDial::~CDial()
{
    detachFromMemAPI();
}

void CDial::connectMemAPI()
{
    const TMemSilentHelper silent(silentCounter());
    if (registerWithMemAPI())
        process(nullptr, ProcessOperation::MemoryChanged, 0);
}

void CDial::process(const Q_UINT8* rawData, int operation, Q_UINT32 extra)
{
    const bool forced = extra == kLayerRefresh;
    // Noted before beginProcess(), so that a call which ends there leaves the request to the next
    // one that gets through.
    if (forced && operation == ProcessOperation::MemoryChanged && !NS_Utilities::mainThreadRunning())
        m_refreshForced = true;
    if (!beginProcess())
        return;

    setWidgetShowState(this);
    widgets::adoptParameterRange(*this);
    const auto [wanted, effect] = evaluate(rawData, operation);
    {
        const TMemSilentHelper silent(silentCounter(), effect);
        // For an equal value setValue() would do nothing, hence the signals by hand in the other
        // branch.
        if (wanted != value()) {
            setValue(wanted);
        } else if (std::exchange(m_alternativeChanged, false) || m_emitsOnRefresh) {
            emitValueChanges(false);
            emit valueChanged(value());
        }
    }
    // The exchange stands first so that a forced call clears the flag too; otherwise the next
    // refresh would signal again.
    if (m_refreshForced.exchange(false) || forced)
        emitValueChanges(false);
}

void CDial::acceptNum(double number)
{
    if (readyMemAPI())
        setValue(widgets::beginTypedChange(*this, m_tableId, number));
}

// The base class is not called, as it would repaint on each change; followValue() does so only if
// another row is due. A new range can also change the row.
void CDial::sliderChange(SliderChange change)
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    if (change == SliderValueChange)
        valueChange();
    followValue();
}

int CDial::changeMemApiValue()
{
    writeToMemory(value());
    return widgets::valueInMemory(*this);
}

void CDial::triggerEmitValueChanged(bool write)
{
    if (NS_Utilities::mainThreadRunning())
        emitValueChanges(write);
}

void CDial::emitValueChanges(bool write)
{
    if (!readyMemAPI())
        return;

    // Memory is written even while signals are blocked. The emission that is put off passes false,
    // so it does not write again.
    const int reported = write && !isSilent() ? changeMemApiValue() : value();
    if (signalsBlocked()) {
        putOffEmission();
        return;
    }
    emit memoryAPIValueChange(reported);
    emitText(reported);
    emit altAddressMode(value() == minimum());
    followValue();
}

void CDial::emitText(int reported)
{
    QString text;
    QPixmap picture;
    if (m_alternative) {
        text = value() == minimum() ? "OFF" : "ON";
    } else if (readyMemAPI()) {
        // Shifts a signed value to a list index: with a minimum of -64, a value of -64 gives entry
        // 0, and 0 gives entry 64.
        const bool listCountsFromZero = m_tableId >= 0 && minimum() < 0;
        const int entry =
            listCountsFromZero ? widgets::saturate(std::int64_t{reported} - minimum()) : reported;
        const bool variant = m_tableId == kTableWithVariant && maximum() == kVariantMaximum;
        text = widgets::tableText(*this, m_tableId, entry, &picture, variant);
    }

    if (picture.isNull()) {
        m_tip.setText(text);
        emit textualValueChange(text);
    } else {
        emit pixmapValueChange(picture);
    }
}

void CDial::putOffEmission()
{
    if (m_emissionPutOff)
        return;
    m_emissionPutOff = postToGuiThread(this, [this] {
        // Cleared before the emission, which can then post again if signals are still blocked.
        m_emissionPutOff = false;
        emitValueChanges(false);
    });
}

void CDial::setNumberToolTip(bool wanted)
{
    m_tip.setWanted(wanted, *this);
    if (wanted)
        emitValueChanges(false);
}

void CDial::changeAltAddressMode(bool alternative)
{
    if (std::exchange(m_alternative, alternative) != alternative)
        m_alternativeChanged = true;
}

int CDial::translateValue(int value, const int* table, int offset)
{
    return table ? table[value + offset] : value;
}

bool CDial::event(QEvent* event)
{
    // QWidget's own handling sets WA_WState_Polished, without which cacheKey() stays empty, so
    // polish() has to follow it.
    const bool handled = QDial::event(event);
    if (event->type() == QEvent::Polish)
        polish();
    return handled;
}

void CDial::showEvent(QShowEvent* event)
{
    QDial::showEvent(event);
    const TMemSilentHelper silent(silentCounter());
    emitValueChanges(false);
}
