/*
 * Builds the cells special to the multi's common settings, binds them to the memory API and keeps
 * them current. Initialisation fills the popups, labels the effect parameters through
 * comboSelection and then creates the notifiers in connectMemAPI. From there a change in memory
 * reaches a slot, which either emits a text for a label or the name editor, or refreshes the
 * controls of one address. The name runs both ways: ten character notifiers feed m_name, and
 * Return writes the editor's text back through the same notifiers.
 */
#include "addons/commondetail/common_detail.h"

#include "addons/common/panel/controls.h"
#include "addons/common/panel/part_count.h"
#include "addons/commondetail/common_detail_form.h"
#include "utilities/message_box.h"
#include "widgets/dial.h"
#include "widgets/hotspot_label.h"
#include "widgets/popup.h"
#include "widgets/text_slider.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

namespace {

// Relative to a cell's origin.
constexpr QRect kArpeggioTypeArea(14, 36, 90, 26);
constexpr QRect kPopupArea(6, 45, 86, 10);
constexpr QRect kNameEditorArea(6, 45, 89, 11);

constexpr int kMenuRows = 30;

constexpr int kLastPresetArpeggio = 1786;
constexpr int kFirstUserArpeggio = 8192;
constexpr int kLastUserArpeggio = 8447;
constexpr int kNoArpeggio = 0x3FFF;

/// Some keyboards have it on the key of the backslash.
constexpr QChar kYenSign(u'\u00A5');

bool isUpperLatin1(QChar character)
{
    return character >= u'\u0080' && character <= u'\u00FF';
}

} // namespace

CommonDetail::CommonDetail(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : DetailForm(commonDetailForm(), parent, name, flags)
    , m_partArpeggioSwitches(panel::kPartCount)
{
    CommonDetail::languageChange();
    // Virtual calls made from here reach this class's overrides, such as buildOwnCell. During the
    // base's constructor they would not.
    buildPages();
}

void CommonDetail::languageChange()
{
    setWindowTitle(tr("Common Detail"));
}

// The cells

void CommonDetail::buildOwnCell(const PanelCell& cell, QWidget* frame, QPoint origin)
{
    if (cell.kind == PanelCellKind::ArpeggioType) {
        CHotspotLabel* const label = panel::makeHotspot(frame, nullptr, kArpeggioTypeArea.translated(origin));
        connect(this, &CommonDetail::arpTextChanged, label, &CLabelDisplay::setText);
        connect(label, &CHotspotLabel::hotspotClicked, this, &CommonDetail::arpClick);
    } else if (cell.kind == PanelCellKind::Popup) {
        CPopup* const popup = panel::makePopup(frame, nullptr, kPopupArea.translated(origin));
        popup->setNamedAddress(cell.address);
        connect(popup, qOverload<int>(&CPopup::selectionChanged), this, &CommonDetail::comboSelection);
    } else if (cell.kind == PanelCellKind::NameEditor) {
        buildNameEditor(frame, origin);
    }
}

void CommonDetail::buildNameEditor(QWidget* frame, QPoint origin)
{
    m_nameEditor = new QLineEdit(frame);
    m_nameEditor->setFrame(false);
    m_nameEditor->setTextMargins({});
    m_nameEditor->setGeometry(kNameEditorArea.translated(origin));
    // Each character has a notifier of its own, so a longer text would have nowhere to go.
    m_nameEditor->setMaxLength(kNameLength);
    panel::setDisplayColours(*m_nameEditor);
    connect(this, &CommonDetail::nameTextChanged, m_nameEditor, &QLineEdit::setText);
    connect(m_nameEditor, &QLineEdit::returnPressed, this, &CommonDetail::commonNameEnterPressed);
    m_nameEditor->installEventFilter(this);
}

// Binding

void CommonDetail::initComboBoxesFromMemAPI()
{
    if (!memapi())
        return;
    for (CPopup* popup : findChildren<CPopup*>()) {
        // Rounds up to columns of kMenuRows: a span of 30 gives (30 + 29) / 30 = 1 column, 31
        // gives 2, and 0 is raised to 1.
        if (const auto span = panel::fillPopupLabels(*popup))
            popup->setColumnsCount(std::max((*span + kMenuRows - 1) / kMenuRows, 1));
    }
    comboSelection(0);
    connectMemAPI();
}

void CommonDetail::connectMemAPI()
{
    if (!memapi())
        return;
    watch(m_arpeggioType, kArpeggioTypeAddress, 0, SLOT(arpChanged(int)));
    arpChanged(0);
    watch(m_lowShape, kLowShapeAddress, 0, SLOT(OnEQShape1Changed(int)));
    // The addresses count from 1, so index 0 watches kCommMultiName1. The slot may run before the
    // later characters have their notifiers; commonNameChanged skips those, and the call at the
    // end builds the full name.
    for (int index = 0; index < kNameLength; ++index) {
        watch(m_nameCharacters[index], "00kCommon/kCommMultiName" + QString::number(index + 1), 0,
              SLOT(commonNameChanged(int)));
    }
    for (int part = 0; part < panel::kPartCount; ++part) {
        watch(m_partArpeggioSwitches[part], "FEkEditorSwitches/kPartArpeggioSw", part,
              SLOT(OnPartArpSwChanged(int)));
    }
    commonNameChanged(0);
}

void CommonDetail::watch(CSimpleNotifier*& notifier, const QString& address, int layer, const char* slot)
{
    // The new notifier is in the member before the old one is deleted and before Create can call
    // the slot. Slots such as arpChanged read the member, so they must find neither a null nor a
    // deleted object there.
    delete std::exchange(notifier, new CSimpleNotifier(this));
    CSimpleNotifier::Create(*memapi(), this, address, layer, slot, notifier);
}

// Cells that depend on another parameter

void CommonDetail::comboSelection(int)
{
    for (QWidget* frame : pageFrames())
        updateParameterNames(frame);
}

void CommonDetail::updateParameterNames(QWidget* frame)
{
    if (!frame || !memapi())
        return;

    // Backwards, so that a caption comes before its knob and slider.
    QObjectList children = frame->children();
    std::reverse(children.begin(), children.end());
    // Carries a caption's result to the controls that follow it, up to the next caption. Controls
    // that come before any caption are shown.
    bool exists = true;
    for (QObject* const child : std::as_const(children)) {
        if (auto* const caption = qobject_cast<QLabel*>(child)) {
            exists = renameCaption(*caption);
        } else if (auto* const knob = qobject_cast<CDial*>(child)) {
            knob->setVisible(exists);
            if (exists)
                knob->process(nullptr, ProcessOperation::MemoryChanged, 0);
        } else if (auto* const slider = qobject_cast<CTextSlider*>(child)) {
            slider->setVisible(exists);
            if (exists)
                slider->forceUpdate();
        }
    }
}

bool CommonDetail::renameCaption(QLabel& caption)
{
    AddressElementList elements;
    if (!caption.objectName().isEmpty())
        memapi()->MAPI_resolveNamedAddress(&elements, caption.objectName());
    // A caption without an object name, or with one that does not resolve, keeps its text and
    // counts as existing, so the controls of ordinary cells stay visible. Only a resolved
    // parameter with an empty label hides its controls.
    if (elements.empty() || elements.front().a < 0)
        return true;

    const AddressElement& parameter = elements.front();
    QString label;
    memapi()->MAPI_valueText(parameter.c, TextKind::ParameterLabel, &label, nullptr, 0, 0, parameter.a,
                             parameter.b);
    caption.setText(label);
    caption.setToolTip(label);
    return !label.isEmpty();
}

void CommonDetail::OnEQShape1Changed(int)
{
    if (m_lowShape)
        refreshControls(kLowFrequencyAddress);
}

void CommonDetail::OnPartArpSwChanged(int)
{
    refreshControls(kArpeggioSwitchAddress);
}

void CommonDetail::refreshControls(const char* address)
{
    if (!memapi())
        return;
    // A knob and slider may share the address, so the search goes on after a match. Sliders are
    // redrawn by forceUpdate, other controls are told that the memory has changed.
    for (QWidget* widget : findChildren<QWidget*>()) {
        auto* const proxy = dynamic_cast<TMemProxy*>(widget);
        if (!proxy || proxy->namedAddress() != QLatin1StringView(address))
            continue;
        if (auto* const slider = qobject_cast<CTextSlider*>(widget))
            slider->forceUpdate();
        else
            proxy->process(nullptr, ProcessOperation::MemoryChanged, 0);
    }
}

// The arpeggio type

void CommonDetail::arpChanged(int)
{
    if (!memapi() || !m_arpeggioType || !m_arpeggioType->readyMemAPI())
        return;

    const int type = m_arpeggioType->getValue();
    // User types are numbered from 1: 8192 shows as "User 1" and 8447 as "User 256". A value
    // outside the three cases, such as 1787, emits nothing and leaves the previous text on show.
    if (type >= 0 && type <= kLastPresetArpeggio)
        emit arpTextChanged(tr("Preset\n") + widgets::tableText(*m_arpeggioType, TextKind::Value, type));
    else if (type >= kFirstUserArpeggio && type <= kLastUserArpeggio)
        emit arpTextChanged(tr("User\nUser ") + QString::number(type - kFirstUserArpeggio + 1));
    else if (type == kNoArpeggio)
        emit arpTextChanged(tr("No Type"));
}

void CommonDetail::OnARPTypeBankChanged(int)
{
    if (memapi() && m_arpeggioType && m_arpeggioType->readyMemAPI())
        emit arpTextChanged(widgets::tableText(*m_arpeggioType, TextKind::Value, m_arpeggioType->getValue()));
}

// The multi's name

void CommonDetail::commonNameChanged(int)
{
    m_name.clear();
    for (const CSimpleNotifier* character : m_nameCharacters) {
        if (!character)
            continue;
        const auto code = static_cast<char>(character->getValue());
        // A zero ends the name, whatever follows it: the codes A, B, 0, C give "AB".
        if (code == '\0')
            break;
        m_name += QLatin1Char(code);
    }
    emit nameTextChanged(m_name);
}

bool CommonDetail::eventFilter(QObject* watched, QEvent* event)
{
    // Only Return writes the name, so an edit that ends otherwise must not stay on show as if it were stored.
    // The editor's own context menu takes the focus only for a while.
    const bool left = event->type() == QEvent::Hide
                      || (event->type() == QEvent::FocusOut
                          && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason);
    if (watched == m_nameEditor && left)
        m_nameEditor->setText(m_name);
    return DetailForm::eventFilter(watched, event);
}

void CommonDetail::commonNameEnterPressed()
{
    // A copy, because each character that is written resets the editor.
    const QString text = m_nameEditor->text().replace(kYenSign, u'\\');
    // The yen sign, U+00A5, lies in the refused range itself, so its replacement by a backslash
    // has to come before this test.
    if (std::ranges::any_of(text, isUpperLatin1)) {
        // The panel may be destroyed while the message is open, so the members are touched
        // afterwards only if this pointer is still set.
        const QPointer alive(this);
        NS_Utilities::showMessage(QMessageBox::Warning, this,
                                  QCoreApplication::translate("@default", "Marlo Editor"),
                                  QCoreApplication::translate("@default", "Use the ASCII characters only"));
        if (alive)
            m_nameEditor->setText(m_name);
        return;
    }

    // Zeros fill the rest, so a shorter name leaves nothing of a longer one behind: "AB" is
    // written as its two codes and eight zeros.
    const QByteArray codes = text.toLatin1().leftJustified(kNameLength, '\0');
    for (int index = 0; index < kNameLength; ++index) {
        if (m_nameCharacters[index])
            m_nameCharacters[index]->setValue(codes[index]);
    }
    // Brings m_name and the editor into line with what the notifiers now hold, even if no write
    // has called the slot.
    commonNameChanged(0);
}
