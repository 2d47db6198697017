/*
 * Shows one part's settings page by page, with the part's number in the header and its bank and
 * voice names kept up to date. connectMemAPI starts watching the part's voice and calls
 * voicesChanged, which sends both names to their labels and then shows or hides each bound control
 * as the memory API reports. The part has to be set first, because the watch is given the part
 * stored at that moment.
 */
#include "addons/partdetail/part_detail.h"

#include "addons/common/panel/controls.h"
#include "addons/partdetail/part_detail_form.h"
#include "widgets/hotspot_label.h"
#include "widgets/text_slider.h"

namespace {

constexpr QRect kPartNumberArea(174, 11, 20, 16);
constexpr int kPartNumberText = 14;

// Relative to a cell's origin.
constexpr QRect kBankNameArea(14, 44, 54, 11);
constexpr QRect kVoiceNameArea(6, 44, 86, 11);

} // namespace

PartDetail::PartDetail(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : DetailForm(partDetailForm(), parent, name, flags)
    , m_partNumber(new QLabel(header()))
{
    m_partNumber->setObjectName("PartNumber");
    m_partNumber->setGeometry(kPartNumberArea);
    m_partNumber->setAlignment(Qt::AlignCenter);
    QFont font = panel::font(kPartNumberText);
    font.setBold(true);
    m_partNumber->setFont(font);
    panel::setDisplayColours(*m_partNumber, Qt::red);

    PartDetail::languageChange();
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's buildOwnCell.
    buildPages();
}

void PartDetail::buildOwnCell(const PanelCell& cell, QWidget* frame, QPoint origin)
{
    const bool isBank = cell.kind == PanelCellKind::BankName;
    if (!isBank && cell.kind != PanelCellKind::VoiceName)
        return;

    const QRect area = isBank ? kBankNameArea : kVoiceNameArea;
    CHotspotLabel* const label = panel::makeHotspot(frame, nullptr, area.translated(origin));
    connect(this, isBank ? &PartDetail::bankTextChanged : &PartDetail::voiceTextChanged, label,
            &CLabelDisplay::setText);
    connect(label, &CHotspotLabel::hotspotClicked, this, &PartDetail::voiceClick);
}

void PartDetail::languageChange()
{
    setWindowTitle(tr("Part Detail"));
    showPartNumber();
}

void PartDetail::setLayerNumber(int part)
{
    m_part = part;
    showPartNumber();
}

void PartDetail::showPartNumber()
{
    m_partNumber->setNum(m_part + 1);
}

// Works with what memapi() returns and ignores its argument; the 0 handed to voicesChanged is
// ignored there too.
void PartDetail::connectMemAPI(IMemAPI*)
{
    if (!memapi())
        return;
    m_voice.watch(*memapi(), *this, m_part);
    voicesChanged(0);
}

void PartDetail::voicesChanged(int)
{
    if (!memapi() || !m_voice.isWatching())
        return;
    emit voiceTextChanged(m_voice.name());
    emit bankTextChanged(m_voice.shortBankName());
    for (const QWidget* frame : pageFrames())
        showEditableCells(*frame);
    showLayersOfShownCells();
}

// Uses memapi() unchecked, so the caller has to make sure that there is one, as voicesChanged
// does.
void PartDetail::showEditableCells(const QWidget& frame)
{
    // Set when a control of the current cell is hidden, and used up by the caption that ends the
    // cell. The exchange clears it there: a hidden slider takes its own caption along, while the
    // next cell starts from false again.
    bool cellIsHidden = false;
    for (QWidget* widget : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The caption is the last widget of a cell.
        if (qobject_cast<QLabel*>(widget))
            widget->setHidden(std::exchange(cellIsHidden, false));

        const auto* proxy = dynamic_cast<const TMemProxy*>(widget);
        // Widgets without an address or a connection keep their visibility and do not cause a
        // caption to be hidden.
        if (!proxy || proxy->namedAddress().isEmpty() || !proxy->isConnected())
            continue;
        bool visible = true;
        bool enabled = true;
        memapi()->MAPI_getIndParamEditState(proxy->a, proxy->b, proxy->c, visible, enabled);
        widget->setVisible(visible);
        cellIsHidden |= !visible;

        // A new bank restyles the parameters without telling their observers.
        if (auto* const slider = qobject_cast<CTextSlider*>(widget); slider && visible)
            slider->forceUpdate();
    }
}
