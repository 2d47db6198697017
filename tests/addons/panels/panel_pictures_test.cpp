// What the detail panels' pictures show: plates and diagrams only for cells that are there, and captions that
// stand clear on their plates.

#include "tests/addons/panels/panel_rig.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/label_display.h"
#include "widgets/popup.h"

#include <QPainter>
#include <QStackedWidget>

namespace test {
namespace {

using testing::IsEmpty;

/// Pixels of plate around a caption's ink, on every side.
constexpr int kCaptionClearance = 2;

constexpr int kPartPages = 7;
constexpr int kCommonPages = 8;

/// The bank select of the drum presets, MSB and LSB; the first normal presets have the same MSB.
constexpr int kDrumMsb = 72;
constexpr int kDrumLsb = 48;
constexpr int kNormalLsb = 0;

QWidget& pageFrame(const QWidget& panel, int page)
{
    return *panel.findChild<QStackedWidget*>("TabPages")->widget(page)->findChildren<QWidget*>().front();
}

/// The pictures over a page's background, each named after its kind and its cells.
QWidgetList layersOf(const QWidget& frame)
{
    QWidgetList layers;
    for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().startsWith("Plate") || child->objectName().startsWith("Diagram"))
            layers << child;
    }
    return layers;
}

QStringList shownLayers(const QWidget& panel, int page)
{
    QStringList names;
    for (const QWidget* layer : layersOf(pageFrame(panel, page))) {
        if (!layer->isHidden())
            names << layer->objectName();
    }
    return names;
}

/// The page as it looks without its cells.
QImage backgroundOf(QWidget& frame)
{
    QImage image(frame.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    frame.render(&painter, {}, {}, QWidget::RenderFlags());
    for (QWidget* layer : layersOf(frame)) {
        if (!layer->isHidden())
            layer->render(&painter, layer->pos(), {}, QWidget::RenderFlags());
    }
    return image;
}

/// Where a caption's letters are painted, in its page's coordinates.
QRect inkOf(const QLabel& caption)
{
    const QFontMetrics metrics(caption.font());
    const QRect line =
        metrics.boundingRect(caption.contentsRect(), static_cast<int>(caption.alignment()), caption.text());
    const QPoint baseline(line.left(), line.top() + metrics.ascent());
    return metrics.tightBoundingRect(caption.text()).translated(baseline + caption.pos());
}

/// The captions of a page whose letters touch anything but one even plate, or leave their own label.
QStringList captionsOffTheirPlates(QWidget& frame)
{
    const QImage background = backgroundOf(frame);
    QStringList faults;
    for (const QLabel* caption : frame.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (caption->isHidden() || caption->text().isEmpty() || qobject_cast<const CLabelDisplay*>(caption))
            continue;
        const QRect ink = inkOf(*caption);
        const QRect clear =
            ink.adjusted(-kCaptionClearance, -kCaptionClearance, kCaptionClearance, kCaptionClearance);
        bool even = background.rect().contains(clear) && caption->geometry().contains(ink);
        const QRgb plate = even ? background.pixel(ink.center()) : 0;
        for (int y = clear.top(); even && y <= clear.bottom(); ++y) {
            for (int x = clear.left(); even && x <= clear.right(); ++x)
                even = background.pixel(x, y) == plate;
        }
        if (!even)
            faults << caption->text();
    }
    return faults;
}

class PanelPictures : public testing::Test, public PanelRig {};

TEST_F(PanelPictures, ADrumVoiceTakesThePlatesAndDiagramsOfTheCellsItLacks)
{
    QWidget& part = openPartDetail(5);
    for (int page = 0; page < kPartPages; ++page) {
        const QWidget& frame = pageFrame(part, page);
        for (const QWidget* layer : layersOf(frame)) {
            EXPECT_FALSE(layer->geometry().isEmpty()) << layer->objectName().toStdString();
            EXPECT_TRUE(frame.rect().contains(layer->geometry())) << layer->objectName().toStdString();
        }
    }
    const std::vector<QStringList> normal{
        {"Plate0-2", "Plate3-4", "Plate5-7"},
        {"Plate0-1", "Plate2-3", "Plate4-5", "Diagram0-1"},
        {"Plate0-1", "Plate2-3", "Plate4-6", "Diagram4-6"},
        {"Plate0-3", "Diagram0-3"},
        {"Plate0-2", "Plate4-7", "Diagram0-1", "Diagram4-7"},
        {"Plate0-1", "Plate2-3", "Plate4-6", "Diagram0-6"},
        {"Plate0-23"},
    };
    const auto shownOnEveryPage = [&] {
        std::vector<QStringList> shown;
        shown.reserve(normal.size());
        for (int page = 0; page < kPartPages; ++page)
            shown.push_back(shownLayers(part, page));
        return shown;
    };
    EXPECT_EQ(shownOnEveryPage(), normal);

    editor.set(kBankMsb, kDrumMsb);
    editor.set(kBankLsb, kDrumLsb);
    ASSERT_TRUE(waitUntil([&] { return labelWith(part, "PortamntMode")->isHidden(); }));
    std::vector<QStringList> drums = normal;
    drums[2] = {"Plate0-1", "Plate2-3"};
    drums[3] = {"Plate0-3"};
    drums[4] = {"Plate0-2", "Diagram0-1"};
    EXPECT_EQ(shownOnEveryPage(), drums);

    editor.set(kBankLsb, kNormalLsb);
    ASSERT_TRUE(waitUntil([&] { return !labelWith(part, "PortamntMode")->isHidden(); }));
    EXPECT_EQ(shownOnEveryPage(), normal);
}

TEST_F(PanelPictures, EveryCaptionStandsClearOnItsPlateWhateverTheEffectTypes)
{
    QWidget& common = openCommonDetail();
    QWidget& part = openPartDetail(1);
    const auto faultsOnEveryPage = [](QWidget& panel, int pages) {
        QStringList faults;
        for (int page = 0; page < pages; ++page)
            faults << captionsOffTheirPlates(pageFrame(panel, page));
        return faults;
    };
    EXPECT_THAT(faultsOnEveryPage(part, kPartPages), IsEmpty());
    EXPECT_THAT(faultsOnEveryPage(common, kCommonPages), IsEmpty());

    for (const auto& [type, page] : {std::pair{"kRevType", 1}, {"kChoType", 2}, {"kMasterEFType", 4}}) {
        auto& popup = controlFor<CPopup>(common, type);
        const qsizetype types = popup.labels().split(';', Qt::SkipEmptyParts).size();
        ASSERT_GT(types, 1) << type;
        for (int each = 0; each < types; ++each) {
            popup.setSelection(each);
            deliverEvents();
            QWidget& frame = pageFrame(common, page);
            EXPECT_THAT(captionsOffTheirPlates(frame), IsEmpty())
                << type << " " << popup.text().toStdString();
            // Each type names the parameters that it has.
            EXPECT_EQ(labelWith(frame, "Param0"), nullptr) << type << " " << popup.text().toStdString();
        }
    }
}

} // namespace
} // namespace test
