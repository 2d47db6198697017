/*
 * Offers a list of labels in a grid window and ties the chosen one to a value in memory. A press
 * builds the grid. `process` brings a value in and finds its index from its distance to the
 * parameter's minimum; `applySelection` turns an index back into a value, writes it unless silent
 * and emits `selectionChanged`. Labels are set as text or fetched by table id on first need, which
 * is why several methods call `createDynamicStringList` before they use an index. The face shows
 * images through the base class, or else the label's text.
 */
#include "widgets/popup.h"

#include "widgets/focus.h"
#include "widgets/popup_item.h"
#include "widgets/saturate.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr auto kDisabledText = "---";

/// Turns the id of a table that is to be fetched into the mark that it has been, and back.
int flipFetched(int tableId)
{
    // Table 5 becomes -6, and -6 becomes 5 again. `createDynamicStringList` fetches for ids above
    // 0, so the mark prevents a second fetch.
    return -1 - tableId;
}

} // namespace

CPopup::CPopup(QWidget* parent, const char* name)
    : COnOffButton(parent)
{
    // The name is kept from the base, which would share its settings under it.
    setObjectName(name);
    setFocusPolicy(Qt::NoFocus);
    // The selector writes the values of its labels itself; the base class would write its on value
    // or 0 at a toggle.
    disconnectAutomaticObserver();
    connect(this, &QAbstractButton::pressed, this, &CPopup::dynamicPopup);
    connect(this, &QAbstractButton::released, this, &CPopup::updateErasePixmapBridge);
}

CPopup::~CPopup()
{
    detachFromMemAPI();
    if (m_grid)
        m_grid->setPopupParent(nullptr);
    delete m_grid;
}

// The labels

void CPopup::setLabels(const QString& text)
{
    const QStringList entries = widgets::splitLabels(text);
    auto list = m_sorted ? widgets::LabelList::sortedByNumber(entries) : widgets::LabelList{entries};
    // A sorted list is compared after parsing, because its order may differ from that of the given
    // text.
    if (m_sorted ? list == m_labels : text == labels())
        return;

    m_labels = std::move(list);
    updateLabelSize();
    if (m_labels.contains(m_selection) && takesSelection())
        updateText();
}

void CPopup::createDynamicStringList()
{
    // Receivers may supply the id at this point, so it is tested afterwards.
    emit updateTableId(m_tableId);
    if (m_tableId <= 0)
        return;

    mappingsDelete();
    // Without a memory API the id stays unmarked, and the next call tries again.
    if (const IMemAPI* api = memAPI()) {
        api->MAPI_stringList(m_tableId, &m_labels.texts);
        m_tableId = flipFetched(m_tableId);
        updateLabelSize();
    }
    emit dynamicListCreated(this);
}

void CPopup::forceDynamicListRecreation(int)
{
    cancel();
    if (m_tableId < 0)
        m_tableId = flipFetched(m_tableId);
    createDynamicStringList();
    // Applied without the test for a new selection, since the same index may now stand for another
    // label or value.
    applySelection(m_selection);
}

void CPopup::removeMenuEntry(int offset)
{
    // The list has to be there first, as a later fetch would bring the removed entry back.
    createDynamicStringList();
    m_labels.remove(offset);
}

void CPopup::removeMenuRange(int first, int last)
{
    // Counts down, so that no removal shifts an entry still to be removed. A `first` of -2 is
    // taken as 0.
    for (int offset = last; offset >= std::max(first, 0); --offset)
        removeMenuEntry(offset);
    process(nullptr, ProcessOperation::MemoryChanged, kLayerRefresh);
}

// The selection

void CPopup::process(const Q_UINT8* rawData, int operation, Q_UINT32)
{
    if (!beginProcess())
        return;
    setWidgetShowState(this);
    const auto [value, effect] = evaluate(rawData, widgets::withoutAlternativeReset(operation));
    // Stays in force to the end of the call, so that `applySelection` can tell an incoming value
    // from a user's choice.
    const TMemSilentHelper silent(silentCounter(), effect);

    createDynamicStringList();
    m_minimum = memAPI()->MAPI_minValue(a, b, c);
    // With a minimum of 10 a value of 12 has offset 2, and `applySelection` adds the 10 again. The
    // 64 bits keep the subtraction from overflowing.
    const int index = m_labels.indexOf(qint64{value} - m_minimum);
    if (effect == ProcessOperation::MemoryChanged && index != m_selection)
        m_selectionOutdated = true;
    if (m_grid)
        m_grid->updateSelected(index);
    if (isNewSelection(index))
        applySelection(index);
}

void CPopup::setSelection(int index)
{
    createDynamicStringList();
    if (isNewSelection(index))
        applySelection(index);
}

void CPopup::applySelection(int index)
{
    if (!m_labels.contains(index) || !takesSelection())
        return;
    m_selection = index;
    m_selectionOutdated = false;
    updateText();

    // Whoever hears of the change may rebuild the panel that holds this selector.
    const QPointer<CPopup> alive(this);
    if (!isSilent())
        writeToMemory(widgets::saturate(qint64{m_minimum} + m_labels.offsetAt(index)));
    if (alive)
        emit selectionChanged(m_selection);
    if (alive)
        emit selectionChanged(m_selection, this);
}

void CPopup::setSelectionConfirm(int index)
{
    if (!isNewSelection(index))
        return;
    if (m_confirmAction) {
        if (!m_labels.contains(m_selection) || !m_labels.contains(index))
            return;
        const QPointer<CPopup> alive(this);
        const int refusal =
            m_confirmAction->confirmChange(this, m_labels.offsetAt(m_selection), m_labels.offsetAt(index));
        // Zero means consent. The selector may also have been deleted while the question was open.
        if (refusal != 0 || !alive)
            return;
    }
    setSelection(index);
}

// Changes what is shown and no more: memory is not written, and `selectionChanged` is not emitted.
void CPopup::setSelectText(int value, bool useMapping)
{
    if (!takesSelection())
        return;
    m_selection = useMapping && !m_labels.mapping.isEmpty() ? m_labels.indexOf(value) : value;
    createDynamicStringList();
    updateText();
}

// The grid window

CPopupItem* CPopup::PopupItem() const
{
    return m_grid;
}

void CPopup::dynamicPopup()
{
    if (m_grid)
        m_grid->setPopupParent(nullptr);
    // The grid is built anew for each press, so that it has the labels of that moment.
    delete m_grid;
    createDynamicStringList();
    m_grid = new CPopupItem(this, m_labels.texts, this);
    m_grid->popup();
}

bool CPopup::cancel()
{
    if (!m_grid)
        return false;
    m_grid->cancelClose();
    return true;
}

void CPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (isEnabled())
        emit closePopup();
    COnOffButton::mouseReleaseEvent(event);
}

void CPopup::setGroupOverride(const QString& sizes)
{
    if (sizes.isEmpty())
        return;
    // "3;;2" gives the sizes 3, 0 and 2.
    m_groupSizes.clear();
    // An empty or unreadable size is 0: that group goes by prefix.
    for (const QString& size : sizes.split(u';'))
        m_groupSizes.append(static_cast<unsigned short>(size.toInt()));
}

void CPopup::setLabelSizeToContents(bool toContents)
{
    m_labelSizeToContents = toContents;
    updateLabelSize();
}

void CPopup::updateLabelSize()
{
    if (!m_labelSizeToContents)
        return;
    const QFontMetrics metrics = fontMetrics();
    QRect extent;
    for (const QString& label : std::as_const(m_labels.texts))
        extent |= metrics.boundingRect(label);
    // When no label has any extent, the former size stays.
    if (!extent.isEmpty())
        m_labelSize = extent.size() + smallBorder;
}

// The face

void CPopup::setGreyOnDisable(bool grey)
{
    m_greyOnDisable = grey;
    if (!isEnabled())
        updateText();
    face().invalidate();
}

void CPopup::setAlignment(int alignment)
{
    m_alignment = Qt::Alignment::fromInt(alignment);
    face().invalidate();
}

void CPopup::setButtonTextColor(const QColor& colour)
{
    if (std::exchange(m_textColour, colour) != colour)
        face().invalidate();
}

void CPopup::setFocusColor(const QColor& colour)
{
    // The base class's own colour is not touched, as that would also let the arrow keys toggle the
    // button.
    m_focusColour = colour;
    setFocusPolicy(Qt::StrongFocus);
    face().invalidate();
}

void CPopup::setEnableFocusRect(bool enabled)
{
    m_focusRect = enabled;
    setFocusPolicy(Qt::StrongFocus);
    face().invalidate();
}

void CPopup::updateText()
{
    // An index without a label falls back to the first label, and an empty list to an empty text.
    const int index = m_labels.contains(m_selection) ? m_selection : 0;
    const QString shown = takesSelection() ? m_labels.texts.value(index) : kDisabledText;
    if (showsImages() || shown == text())
        return;
    setText(shown);
    setShortcut({}); // An "&" in a label is no mnemonic.
    face().invalidate();
}

void CPopup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateLabelSize();
    else if (event->type() == QEvent::EnabledChange)
        updateText();
    COnOffButton::changeEvent(event);
}

void CPopup::repaintScreenPrimitive(QPainter& painter)
{
    if (showsImages())
        COnOffButton::repaintScreenPrimitive(painter);
    else
        drawAll(&painter);
}

void CPopup::drawAll(QPainter* painter)
{
    if (!painter)
        return;
    QColor background = painter->background().color();
    QColor ink = isEnabled() ? m_textColour : widgets::kDisabledTextColour;
    if (widgets::showsFocus(*this, m_focusColour)) {
        background = widgets::tintedForFocus(background, m_focusColour);
        ink = widgets::tintedForFocus(ink, m_focusColour);
    }

    painter->fillRect(rect(), background);
    if (!takesSelection())
        return;
    painter->setPen(ink);
    // Without a mnemonic flag an "&" in the label is drawn as it stands.
    painter->drawText(rect(), m_alignment.toInt(), text());
    if (m_focusRect && hasFocus())
        widgets::drawFocusRect(*painter, rect(), background);
}
