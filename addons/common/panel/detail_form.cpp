/*
 * Builds a tabbed panel from a `PanelForm` in two stages. The constructor makes the header, the
 * page stack, the page pictures with their layers and the tabs; `buildPages` later adds the cells,
 * because these may need the subclass's `buildOwnCell`. One page index links the form's pages, the
 * frames, the tabs and the layers, so all of them must grow together and in the same order.
 * Captions collected while the cells are built later decide, in `showLayersOfShownCells`, which
 * layers are visible.
 */
#include "addons/common/panel/detail_form.h"

#include "addons/common/images.h"
#include "addons/common/panel/controls.h"
#include "addons/common/panel/picture_frame.h"
#include "widgets/dial.h"
#include "widgets/on_off_button.h"
#include "widgets/text_slider.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStackedWidget>

#include <algorithm>

namespace {

constexpr int kTabTop = 3;
constexpr int kTabFrames = 3;

constexpr int kColumns = 8;
constexpr QSize kCellSize(76, 68);

// Relative to a cell's origin. The caption reaches into the next row, whose widgets begin below it.
constexpr QRect kSliderArea(14, 27, 56, 11);
constexpr QPoint kKnobCorner(29, 38);
constexpr QPoint kSwitchCorner(26, 46);
constexpr QRect kCaptionArea(5, 69, 76, 15);

constexpr QColor kCaptionInk(0xD5, 0xDA, 0xE2);

// Slider and knob get the same address, so both stand for one parameter.
void makeValuePair(const QString& address, QWidget* frame, QPoint origin)
{
    auto* const slider = new CTextSlider(frame);
    slider->setGeometry(kSliderArea.translated(origin));
    panel::setDisplayColours(*slider);
    slider->setFormatLabel("%3.2f");
    slider->setRangeDiv(1);
    slider->setClickStepping(true);
    slider->setUseTableId(true);
    slider->setTableId(TextKind::Value);
    slider->setEnableFocusRect(true);
    slider->setNamedAddress(address);

    panel::makeKnob(frame, nullptr, origin + kKnobCorner)->setNamedAddress(address);
}

QLabel* makeCaption(const QString& text, QWidget* frame, QPoint origin)
{
    auto* const caption = new QLabel(frame);
    caption->setGeometry(kCaptionArea.translated(origin));
    QPalette colours = caption->palette();
    colours.setColor(QPalette::WindowText, kCaptionInk);
    caption->setPalette(colours);
    caption->setAlignment(Qt::AlignCenter);
    // Plain text keeps Qt from reading characters such as `<` in a translation as markup.
    caption->setTextFormat(Qt::PlainText);
    caption->setText(text);
    // Lets the user read a text in full that is too long for the caption's area.
    caption->setToolTip(text);
    return caption;
}

} // namespace

DetailForm::DetailForm(PanelForm form, QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , m_form(std::move(form))
{
    // From here on only `m_form` may be read, since `form` has been moved from.
    setObjectName(name ? name : m_form.name);
    setFont(panel::font(m_form.fontSize));

    auto* const mainFrame = new QFrame(this);
    mainFrame->setObjectName("MainFrame");
    m_pages = new QStackedWidget(mainFrame);
    m_pages->setObjectName("TabPages");
    // Must exist before the loop, because `addPage` puts each tab button into the header.
    m_header = new PictureFrame(mainFrame, "HeaderFrame", m_form.headerPicture);
    for (const PanelPage& page : m_form.pages)
        addPage(page);

    // The first page's frame sets the size of the whole stack, so a form needs at least one page:
    // `front()` of an empty vector is undefined.
    m_pages->setGeometry({QPoint(0, m_header->height()), m_frames.front()->size()});
    mainFrame->resize(mainFrame->childrenRect().size());
    setMaximumSize(mainFrame->size());
    resize(mainFrame->size());
    // Named with its class because an override in a subclass cannot run yet during this
    // constructor.
    DetailForm::showPage(0);
}

void DetailForm::addPage(const PanelPage& page)
{
    // Has no parent at first; `addWidget` below makes the stack its owner.
    auto* const widget = new QWidget;
    widget->setObjectName(page.name);
    m_frames.push_back(new PictureFrame(widget, page.frameName, page.picture));
    addLayers(page, m_frames.back());
    const int index = m_pages->addWidget(widget);

    // The form's pattern takes the page index in place of `%1`. The array needs its own variable
    // because `ImageStrip` holds only a pointer to the characters.
    const QByteArray picture = QString(m_form.tabPicture).arg(index).toLatin1();
    const QByteArray name = "Tab" + QByteArray::number(index);
    COnOffButton* const tab =
        panel::makeButton(m_header, name, {page.tabLeft, kTabTop}, {picture, kTabFrames});
    tab->setFocusPolicy(Qt::ClickFocus);
    // Calls the virtual `showPage`, so a subclass's override also runs on a click.
    connect(tab, &QAbstractButton::clicked, this, [this, index] { showPage(index); });
    m_tabs.push_back(tab);
}

void DetailForm::addLayers(const PanelPage& page, QWidget* frame)
{
    // Relies on the page picture's name ending in `.png`. With `page.png`, a plate for the cells 0
    // to 7 is looked up as `pagePlate0-7.png`.
    const QString stem = QString(page.picture).chopped(QStringLiteral(".png").size());
    // Added even for a page without layers, so that `m_layers` keeps one entry for each page.
    std::vector<Layer>& layers = m_layers.emplace_back();
    for (const PanelLayer& layer : page.layers) {
        const QString name = QStringLiteral("%1%2-%3")
                                 .arg(layer.kind == PanelLayer::Kind::Plate ? "Plate" : "Diagram")
                                 .arg(layer.first)
                                 .arg(layer.last);
        // Layers are made in the constructor, before any cell. Qt stacks later siblings on top, so
        // the cells' widgets lie above these pictures.
        auto* const picture = new PictureFrame(frame, name.toLatin1(), stem + name + ".png");
        // Puts a picture that was stored without its margins back where it lay in the full one.
        picture->move(addOnPictureOffset(stem + name + ".png"));
        // The layer does not cover its whole rectangle, so Qt has to paint what lies behind it
        // first.
        picture->setAttribute(Qt::WA_OpaquePaintEvent, false);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        layers.push_back({layer.kind, picture, {}});
    }
}

void DetailForm::showPage(int page)
{
    for (int index = 0; COnOffButton * tab : m_tabs)
        tab->setOn(index++ == page);
    if (page >= 0 && page < m_pages->count())
        m_pages->setCurrentIndex(page);
}

// Must not be called from the constructor of `DetailForm`, where `buildOwnCell` is still pure
// virtual.
void DetailForm::buildPages()
{
    for (std::size_t page = 0; page < m_frames.size(); ++page) {
        const std::vector<PanelLayer>& cellsOfLayers = m_form.pages[page].layers;
        for (int place = 0; const PanelCell& cell : m_form.pages[page].cells) {
            // Cells fill the grid row by row. Place 10 is column 2 of row 1, so its origin is
            // (152, 68).
            const QPoint origin(place % kColumns * kCellSize.width(), place / kColumns * kCellSize.height());
            const QWidget* const caption = buildCell(cell, m_frames[page], origin);
            for (std::size_t layer = 0; layer < cellsOfLayers.size(); ++layer) {
                // Both ends of a layer's range belong to it, and places count empty cells too. A
                // cell without a caption has no say in whether the layer is shown.
                if (caption && place >= cellsOfLayers[layer].first && place <= cellsOfLayers[layer].last)
                    m_layers[page][layer].captions.push_back(caption);
            }
            ++place;
        }
    }
}

void DetailForm::showLayersOfShownCells()
{
    // `isHidden` tells only whether the caption itself was hidden. `isVisible` would also be false
    // for captions on a page that is not in front.
    const auto isShown = [](const QWidget* caption) { return !caption->isHidden(); };
    for (const std::vector<Layer>& layers : m_layers) {
        for (const Layer& layer : layers) {
            // A plate stays while at least one of its captions is shown, a diagram only while all
            // are. If one of four captions is hidden, the plate remains and the diagram goes. A
            // layer without captions is shown in both cases.
            layer.picture->setVisible(layer.kind == PanelLayer::Kind::Plate
                                          ? layer.captions.empty()
                                                || std::ranges::any_of(layer.captions, isShown)
                                          : std::ranges::all_of(layer.captions, isShown));
        }
    }
}

const QWidget* DetailForm::buildCell(const PanelCell& cell, QWidget* frame, QPoint origin)
{
    switch (cell.kind) {
    case PanelCellKind::Empty:
        break;
    case PanelCellKind::ValuePair:
        makeValuePair(cell.address, frame, origin);
        break;
    case PanelCellKind::Switch:
        panel::makeSwitch(frame, nullptr, origin + kSwitchCorner)->setNamedAddress(cell.address);
        break;
    case PanelCellKind::Dummy:
        panel::makeDummyButton(frame);
        break;
    // Kinds not handled above go to the subclass.
    default:
        buildOwnCell(cell, frame, origin);
    }

    // Applies to every kind, so even an empty cell can have a caption.
    if (cell.caption.isNull())
        return nullptr;
    // The form's name is the translation context; without a translation Qt returns the source
    // text.
    QLabel* const caption =
        makeCaption(QCoreApplication::translate(m_form.name, cell.caption.toUtf8()), frame, origin);
    if (cell.named)
        caption->setObjectName(cell.address);
    return caption;
}

void DetailForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        languageChange();
    // Passed on in every case, so that `QWidget` still handles language, font and style changes.
    QWidget::changeEvent(event);
}
