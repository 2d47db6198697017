/*
 * Records the geometry, masks and picture sizes of the panels under names that come out alike in
 * another run, so that layouts of two processes can be compared. layoutOfPanels opens and paints
 * everything first, because pictures are loaded by painting, and then lets the takeDown functions
 * and takeDownTitleButtons fill one PanelLayout. write and readLayout carry it through a file and
 * must keep the same order of fields.
 */
#include "tests/addons/panels/panel_layout.h"

#include "host/editor_frame.h"
#include "host/title_bar_style.h"
#include "tests/support/wait.h"
#include "widgets/on_off_button.h"
#include "widgets/value_tip.h"

#include <QDataStream>
#include <QFile>
#include <QMdiArea>
#include <QMetaProperty>
#include <QPixmap>
#include <QStackedWidget>
#include <QTest>

namespace test {
namespace {

// These have to match the panels' pages: with 8, pages 0 to 7 are painted, and pictures of a page
// beyond that might not be loaded.
constexpr int kCommonPages = 8;
constexpr int kPartPages = 7;

// A null pixmap leaves no entry. One of 80 by 40 pixels at ratio 2 is kept with a room of 40 by
// 20.
void takeDown(const QString& name, const QPixmap& pixmap, PanelLayout& layout)
{
    if (!pixmap.isNull())
        layout.pictures.insert(
            name, {pixmap.deviceIndependentSize().toSize(), pixmap.size(), pixmap.devicePixelRatio()});
}

void takeDown(const QString& panelName, QWidget& panel, PanelLayout& layout)
{
    // Object names may repeat or be empty, so the number keeps the keys apart; 0 is the panel
    // itself. It goes up only past the check for value tips, so a tip that changes its place does
    // not renumber the others.
    int index = 0;
    for (QWidget* widget : QWidgetList{&panel} + panel.findChildren<QWidget*>()) {
        // A value tip follows the pointer, and rises above its siblings when it shows.
        if (dynamic_cast<const widgets::ValueTip*>(widget))
            continue;
        const QString name = QStringLiteral("%1 %2 %3").arg(panelName).arg(index++).arg(widget->objectName());
        layout.widgets.insert(name, widget->geometry());
        layout.masks.insert(name, widget->mask());
        const QMetaObject& type = *widget->metaObject();
        for (int each = 0; each < type.propertyCount(); ++each) {
            const QMetaProperty property = type.property(each);
            // The type is compared before the property is read, so getters of other types do not
            // run. Inherited properties are covered as well.
            if (property.metaType() == QMetaType::fromType<QPixmap>())
                takeDown(name + ' ' + property.name(), property.read(widget).value<QPixmap>(), layout);
        }
        // A button keeps only the frames that it cut from its strip.
        if (auto* const button = qobject_cast<COnOffButton*>(widget))
            takeDown(name + " frame", button->staticPixmap(), layout);
    }
}

/// Whether the part lies somewhere in the whole, pixel for pixel.
bool shows(const QImage& whole, const QImage& part)
{
    // Tries each position at which the part fits inside; a part larger than the whole fits nowhere
    // and gives false.
    for (int y = 0; y + part.height() <= whole.height(); ++y) {
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            if (whole.copy(x, y, part.width(), part.height()) == part)
                return true;
        }
    }
    return false;
}

/// The buttons of a workspace window's title bar: each that the editor's frame shows as its picture at rest.
void takeDownTitleButtons(PanelLayout& layout)
{
    // A strip holds its looks one above the other, the one at rest on top: of a strip 48 pixels
    // high, rows 0 to 15 are compared.
    constexpr int kLooks = 3;
    constexpr QSize kWorkspace(400, 300);
    QMdiArea workspace;
    workspace.resize(kWorkspace);
    auto* const frame = new EditorFrame(workspace, new QWidget, false);
    workspace.show();
    if (!QTest::qWaitForWindowExposed(&workspace))
        throw std::runtime_error("the workspace did not appear");

    const QPixmap shown = frame->grab();
    // Both sides are converted to one format, since images of different formats do not compare
    // equal.
    const QImage image = shown.toImage().convertToFormat(QImage::Format_RGB32);
    for (const auto& [name, button] : {std::pair{"minimize", QStyle::SC_TitleBarMinButton},
                                       {"maximize", QStyle::SC_TitleBarMaxButton},
                                       {"close", QStyle::SC_TitleBarCloseButton}}) {
        // Asked for at the ratio of the grabbed frame, so that the two can match pixel for pixel.
        const QPixmap strip = TitleBarStyle::picture(button, shown.devicePixelRatio());
        const QImage atRest = strip.toImage()
                                  .copy(0, 0, strip.width(), strip.height() / kLooks)
                                  .convertToFormat(QImage::Format_RGB32);
        // The picture at rest only proves that the button is shown; the size taken down is that of
        // the whole strip. A button that is not found gets no entry, which shows when the keys are
        // compared.
        if (!strip.isNull() && shows(image, atRest))
            takeDown(QStringLiteral("title ") + name, strip, layout);
    }
}

/// Each page once in front, so that its pictures are loaded.
void paintEveryPage(QWidget& panel, int pages)
{
    for (int page = 0; page < pages; ++page) {
        showPage(panel, page);
        // The grabbed picture is dropped; only the painting matters.
        panel.grab();
    }
    // Leaves the first page in front, so each panel is taken down in the same state.
    showPage(panel, 0);
}

} // namespace

PanelLayout layoutOfPanels(PanelRig& rig)
{
    QWidget& mixer = rig.openMixer();
    QWidget& common = rig.openCommonDetail();
    QWidget& part = rig.openPartDetail(1);
    deliverEvents();
    // The mixer has no pages to turn, so one grab paints it.
    mixer.grab();
    paintEveryPage(common, kCommonPages);
    paintEveryPage(part, kPartPages);

    PanelLayout layout;
    takeDown("mixer", mixer, layout);
    takeDown("common", common, layout);
    takeDown("part", part, layout);
    takeDownTitleButtons(layout);
    return layout;
}

void write(const PanelLayout& layout, const std::filesystem::path& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + file.string());
    QDataStream stream(&out);
    // The two maps stream themselves. The pictures are written one by one after their number,
    // which has a fixed width so that the reader takes the same bytes.
    stream << layout.widgets << layout.masks << qint32(layout.pictures.size());
    for (const auto& [name, picture] : layout.pictures.asKeyValueRange())
        stream << name << picture.room << picture.pixels << picture.ratio;
}

PanelLayout readLayout(const std::filesystem::path& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.string());
    QDataStream stream(&in);
    PanelLayout layout;
    qint32 pictures = 0;
    stream >> layout.widgets >> layout.masks >> pictures;
    for (qint32 each = 0; each < pictures; ++each) {
        QString name;
        ShownPicture picture;
        stream >> name >> picture.room >> picture.pixels >> picture.ratio;
        layout.pictures.insert(name, picture);
    }
    // A stream keeps its first error through later reads, so one check at the end covers the maps,
    // the number and every picture.
    if (stream.status() != QDataStream::Ok)
        throw std::runtime_error("a damaged layout in " + file.string());
    return layout;
}

} // namespace test
