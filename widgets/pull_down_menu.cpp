/*
 * Keeps a menu of entries, the selected index and a parameter in memory in step. Memory values
 * come in through `process` and `showValue`, picks through `changedTheMenu`, and both end in
 * `setCurrentImage`, which updates the face, writes unless silent, and signals. Bind before
 * setting the list, because the minimum that turns offsets into values is read there.
 */
#include "widgets/pull_down_menu.h"

#include "widgets/focus.h"
#include "widgets/menu_object.h"
#include "widgets/saturate.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

CPullDownMenu::CPullDownMenu(QWidget* parent, const char* name)
    : QLabel(parent)
    , m_menu(new CMenuObject(*this))
{
    setObjectName(name);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    connect(m_menu, &QMenu::aboutToHide, this, [this] {
        if (focusPolicy() != Qt::NoFocus)
            setFocus();
    });
}

CPullDownMenu::~CPullDownMenu()
{
    detachFromMemAPI();
    // Keeps the menu's hiding from calling back into an object that is being destroyed.
    m_menu->disconnect(this);
    delete m_menu;
}

// The entries

void CPullDownMenu::setMenuItemList(const QString& text)
{
    if (text == menuItemList())
        return;
    m_entries = widgets::splitLabels(text);
    m_labels = m_sorted ? widgets::LabelList::sortedByNumber(m_entries) : widgets::LabelList{m_entries};
    fillMenu();
    m_face.invalidate();

    // Showing the new list goes through `setCurrentImage`, which would otherwise write the
    // selection to memory.
    const TMemSilentHelper silent(silentCounter());
    if (isConnected() && readyMemAPI()) {
        m_valueOffset = memAPI()->MAPI_minValue(a, b, c);
        showValue(widgets::valueInMemory(*this), ProcessOperation::MemoryChanged);
    } else if (m_labels.contains(0)) {
        changedTheMenu(0);
        // Must follow the selection, which clears the flag. With it set, picking entry 0 is not
        // dismissed as already shown, but written.
        m_selectionOutdated = readyMemAPI() != nullptr;
    }
}

void CPullDownMenu::fillMenu()
{
    m_menu->clear();
    for (int index = 0; index < m_labels.count(); ++index) {
        // The index counts entries as shown, the offset their place in the text. For "30;10;20"
        // sorted, index 0 shows "10" and has offset 1.
        QString text = m_entries.at(m_labels.offsetAt(index));
        QAction* action = m_menu->addAction(text.replace("&", "&&"));
        connect(action, &QAction::triggered, this, [this, index] { changedTheMenu(index); });
    }
    updateCheck();
}

void CPullDownMenu::setWantCheck(bool want)
{
    m_wantCheck = want;
    updateCheck();
}

void CPullDownMenu::updateCheck()
{
    int index = 0;
    for (QAction* action : m_menu->actions()) {
        action->setCheckable(m_wantCheck);
        // Emits `toggled` but not `triggered`, so setting a mark never counts as a pick.
        action->setChecked(m_wantCheck && index++ == m_current);
    }
}

// The selection

void CPullDownMenu::process(const Q_UINT8* rawData, int operation, Q_UINT32)
{
    if (!beginProcess())
        return;
    setWidgetShowState(this);
    const auto [value, effect] = evaluate(rawData, widgets::withoutAlternativeReset(operation));
    const TMemSilentHelper silent(silentCounter(), effect);
    showValue(value, effect);
}

void CPullDownMenu::showValue(int value, int effect)
{
    // With a minimum of 5, the value 7 looks for offset 2. The subtraction is done in 64 bits, so
    // extreme values cannot overflow.
    const int index = m_labels.indexOf(qint64{value} - m_valueOffset);
    if (index != kNone)
        changedTheMenu(index);
    else if (effect == ProcessOperation::MemoryChanged && !m_entries.isEmpty())
        m_selectionOutdated = true;
}

void CPullDownMenu::changedTheMenu(int index)
{
    // With texts, `m_selected` is left to `setCurrentImage`, which needs the old value to tell a
    // first selection from a repeated one.
    if (showsImages())
        m_selected = index;
    updateCheck(); // A pick has toggled its entry's mark, also that of the current one.
    setCurrentImage(index);
}

void CPullDownMenu::setCurrentImage(int index)
{
    // `m_current` starts at 0, so with texts entry 0 counts as shown only once something was
    // selected. An outdated selection passes even if the index is the same, so that picking the
    // old entry again writes its value.
    const bool shown = index == m_current && (showsImages() || m_selected != kNone);
    if (index < 0 || index >= choiceCount() || (shown && !m_selectionOutdated))
        return;

    m_current = index;
    m_selectionOutdated = false;
    if (!showsImages())
        m_selected = index;
    updateCheck();
    updateDimensions();
    m_face.invalidate();

    // The write or a receiver of the signal may delete the menu. All state is set before either,
    // and nothing is touched after the signal.
    const QPointer<CPullDownMenu> alive(this);
    if (!isSilent())
        writeToMemory(widgets::saturate(qint64{m_valueOffset} + m_labels.offsetAt(index)));
    if (alive)
        emit valueChanged(m_current);
}

void CPullDownMenu::indexChanged(int index)
{
    // With images there may be more frames than entries: of 5 frames and 3 entries, index 4 is
    // refused here though `setCurrentImage` would take it.
    if (m_labels.contains(index))
        setCurrentImage(index);
}

void CPullDownMenu::toggleImage()
{
    setCurrentImage(m_current + 1 < choiceCount() ? m_current + 1 : 0);
}

void CPullDownMenu::incMenu()
{
    // With 3 choices, 2 stays 2 and is ignored as already shown. Without choices the bound is 0,
    // an index that `setCurrentImage` refuses.
    setCurrentImage(std::min(m_current + 1, std::max(choiceCount(), 1) - 1));
}

void CPullDownMenu::decMenu()
{
    setCurrentImage(std::max(m_current - 1, 0));
}

// Mouse and keys

void CPullDownMenu::popup()
{
    m_menu->openBelowOwner();
}

void CPullDownMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        popup();
}

void CPullDownMenu::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && hasFocus() && m_focusRect)
        popup();
}

// The face

void CPullDownMenu::setEnableFocusRect(bool enabled)
{
    m_focusRect = enabled;
    setFocusPolicy(Qt::StrongFocus);
    m_face.invalidate();
}

void CPullDownMenu::setCombinedImage(const QPixmap& image)
{
    m_strip.image = image;
    m_face.invalidate();
}

void CPullDownMenu::setnSubImages(int count)
{
    if (std::exchange(m_strip.rows, count) == count)
        return;
    updateDimensions();
    m_face.invalidate();
}

void CPullDownMenu::updateDimensions()
{
    widgets::FrameStrip{m_strip.image, std::max(m_strip.rows, 1)}.fit(*this);
}

void CPullDownMenu::draw(QPainter& painter)
{
    if (showsImages()) {
        m_strip.draw(painter, m_current);
    } else {
        if (!isEnabled())
            painter.setPen(widgets::kDisabledTextColour);
        // `value` gives an empty text for the initial -1, so nothing is drawn before the first
        // selection.
        painter.drawText(rect(), Qt::AlignCenter, m_labels.texts.value(m_selected));
    }
    if (m_focusRect && hasFocus())
        widgets::drawFocusRect(painter, rect(), painter.background().color());
}
