// What the panels' pictures show: plates and diagrams only for cells that are there, captions that stand
// clear on their plates, and as many pixels as the screen has.

#include "addons/partdetail/part_detail_form.h"
#include "tests/addons/panels/panel_layout.h"
#include "tests/support/build_folders.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/label_display.h"
#include "widgets/popup.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace test {
namespace {

using testing::IsEmpty;

/// Pixels of plate around a caption's ink, on every side.
constexpr int kCaptionClearance = 2;

constexpr int kPartPages = 7;
constexpr int kCommonPages = 8;
constexpr int kNoteAndVelocityPage = 1;
constexpr int kFilterEnvelopePage = 4;
constexpr int kPartEqualizerPage = 5;

/// Fewer than the white keys of the keyboard diagram, more than the letters of any line.
constexpr int kWhiteKeysAtLeast = 40;
/// A band mark runs through most of the equalizer diagram's height, and the 0 dB line through its width.
constexpr double kMarkShare = 0.6;
constexpr double kLineShare = 0.9;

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

/// A page's picture without ".png", which begins the names of its layers' pictures.
QString stemOf(const PanelPage& page)
{
    return QString(page.picture).chopped(QStringLiteral(".png").size());
}

/// The names of a part detail page's layers, as the form lists them.
QStringList layersOfPartPage(int page)
{
    const PanelForm form = partDetailForm();
    QStringList names;
    for (const PanelLayer& layer : form.pages.at(page).layers) {
        names << QStringLiteral("%1%2-%3")
                     .arg(layer.kind == PanelLayer::Kind::Plate ? "Plate" : "Diagram")
                     .arg(layer.first)
                     .arg(layer.last);
    }
    return names;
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

/// The only diagram of a part detail page, on a transparent ground.
QImage diagramOf(QWidget& panel, int page)
{
    const QWidgetList layers = layersOf(pageFrame(panel, page));
    const auto diagram = std::ranges::find_if(
        layers, [](const QWidget* layer) { return layer->objectName().startsWith("Diagram"); });
    if (diagram == layers.end())
        return {};
    QImage image((*diagram)->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    (*diagram)->render(&image, {}, {}, QWidget::RenderFlags());
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) != 0;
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

TEST(PartDetailForm, EachLayerBelongsToCaptionedCellsOfItsPage)
{
    const PanelForm form = partDetailForm();
    for (const PanelPage& page : form.pages) {
        for (const PanelLayer& layer : page.layers) {
            const auto cells = std::ssize(page.cells);
            SCOPED_TRACE(testing::Message() << page.name << " " << layer.first << "-" << layer.last);
            ASSERT_LE(0, layer.first);
            ASSERT_LE(layer.first, layer.last);
            ASSERT_LT(layer.last, cells);
            EXPECT_TRUE(std::any_of(page.cells.begin() + layer.first, page.cells.begin() + layer.last + 1,
                                    [](const PanelCell& cell) { return !cell.caption.isNull(); }));
        }
    }
}

TEST(PartDetailForm, TakesEveryLayerThatTheArtworkCut)
{
    const auto addOn = loadAddOn(kPartDetailLibrary); // Its pictures are there while it is loaded.
    const PanelForm form = partDetailForm();
    QStringList taken;
    for (int page = 0; page < kPartPages; ++page) {
        for (const QString& layer : layersOfPartPage(page))
            taken << stemOf(form.pages[page]) + layer + ".png";
    }
    QStringList cut = QDir(":/images/partdetail").entryList({"*Plate*-*.png", "*Diagram*-*.png"});
    taken.sort();
    cut.sort();
    EXPECT_FALSE(cut.isEmpty());
    EXPECT_EQ(taken, cut);
    // The form takes its layers from the artwork, so only a page spelled out here misses a plate that the
    // artwork lost.
    EXPECT_EQ(layersOfPartPage(kFilterEnvelopePage),
              QStringList({"Plate0-2", "Plate4-7", "Diagram0-1", "Diagram4-7"}));
}

TEST_F(PanelPictures, ADrumVoiceTakesThePlatesAndDiagramsOfTheCellsItLacks)
{
    QWidget& part = openPartDetail(5);
    const PanelForm form = partDetailForm();
    for (int page = 0; page < kPartPages; ++page) {
        const QWidget& frame = pageFrame(part, page);
        for (const QWidget* layer : layersOf(frame)) {
            const QImage picture(":/images/partdetail/" + stemOf(form.pages[page]) + layer->objectName()
                                 + ".png");
            EXPECT_EQ(layer->geometry(), QRect(picture.offset(), picture.size()))
                << layer->objectName().toStdString();
            EXPECT_FALSE(layer->geometry().isEmpty()) << layer->objectName().toStdString();
            EXPECT_TRUE(frame.rect().contains(layer->geometry())) << layer->objectName().toStdString();
        }
    }
    std::vector<QStringList> normal;
    for (int page = 0; page < kPartPages; ++page)
        normal.push_back(layersOfPartPage(page));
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
    // A drum voice has no portamento, no amplitude envelope and no filter envelope.
    std::vector<QStringList> drums = normal;
    drums[2].removeOne("Plate4-6");
    drums[2].removeOne("Diagram4-6");
    drums[3].removeOne("Diagram0-3");
    drums[4].removeOne("Plate4-7");
    drums[4].removeOne("Diagram4-7");
    EXPECT_EQ(shownOnEveryPage(), drums);

    editor.set(kBankLsb, kNormalLsb);
    ASSERT_TRUE(waitUntil([&] { return !labelWith(part, "PortamntMode")->isHidden(); }));
    EXPECT_EQ(shownOnEveryPage(), normal);
}

TEST_F(PanelPictures, TheKeyboardLightsNoRangeOfKeys)
{
    const QImage keyboard = diagramOf(openPartDetail(1), kNoteAndVelocityPage);
    ASSERT_FALSE(keyboard.isNull());
    int rowsThroughTheWhiteKeys = 0;
    QList<int> rowsOfTwoColours;
    for (int y = 0; y < keyboard.height(); ++y) {
        int runs = 0;
        QSet<QRgb> colours;
        for (int x = 0; x < keyboard.width(); ++x) {
            if (!isInk(keyboard, x, y))
                continue;
            runs += x == 0 || !isInk(keyboard, x - 1, y);
            colours.insert(keyboard.pixel(x, y));
        }
        if (runs < kWhiteKeysAtLeast)
            continue;
        ++rowsThroughTheWhiteKeys;
        if (colours.size() > 1)
            rowsOfTwoColours << y;
    }
    EXPECT_GT(rowsThroughTheWhiteKeys, 0);
    EXPECT_THAT(rowsOfTwoColours, IsEmpty());
}

TEST_F(PanelPictures, ThePartEqualizerDrawsNoResponse)
{
    const QImage equalizer = diagramOf(openPartDetail(1), kPartEqualizerPage);
    ASSERT_FALSE(equalizer.isNull());
    const auto inkAlong = [&](int count, auto isInkAt) {
        int ink = 0;
        for (int at = 0; at < count; ++at)
            ink += isInkAt(at);
        return ink;
    };
    QList<int> line;
    for (int y = 0; y < equalizer.height(); ++y) {
        if (inkAlong(equalizer.width(), [&](int x) { return isInk(equalizer, x, y); })
            >= kLineShare * equalizer.width())
            line << y;
    }
    QList<int> marks;
    for (int x = 0; x < equalizer.width(); ++x) {
        if (inkAlong(equalizer.height(), [&](int y) { return isInk(equalizer, x, y); })
            >= kMarkShare * equalizer.height())
            marks << x;
    }
    ASSERT_FALSE(line.isEmpty());
    ASSERT_GE(marks.size(), 2);

    // Between the outer marks, and as high as they reach, there is only the line and the marks.
    QList<QPoint> strayInk;
    for (int y = 0; y < equalizer.height(); ++y) {
        if (line.contains(y) || !std::ranges::all_of(marks, [&](int x) { return isInk(equalizer, x, y); }))
            continue;
        for (int x = marks.front(); x <= marks.back(); ++x) {
            if (!marks.contains(x) && isInk(equalizer, x, y))
                strayInk << QPoint(x, y);
        }
    }
    EXPECT_THAT(strayInk, IsEmpty()) << strayInk.size() << " pixels";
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

/// Whether the part of a widget that takes the pointer, found in a picture at another size, neither moves nor
/// changes but in the rim of pixels whose edges the two pictures round differently.
bool hasTheOutlineOf(const QRegion& outline, const QRegion& original)
{
    QRegion grown = original;
    QRegion shrunk = original;
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        grown += original.translated(step);
        shrunk &= original.translated(step);
    }
    return outline.boundingRect() == original.boundingRect()
           && (outline ^ original).subtracted(grown.subtracted(shrunk)).isEmpty();
}

/// The layout that the panel-layout program takes down at twice the scale, with the add-ons of a folder.
std::optional<PanelLayout> layoutAtTwiceTheScale(const std::filesystem::path& addOnFolder = stageFolder())
{
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "layout";
    ChildProcess scaled({"env", "QT_SCALE_FACTOR=2",
                         (buildFolder() / "tests/addons/panels/panel-layout").string(), file.string(),
                         addOnFolder.string()});
    // Four times the usual wait: it opens every page of three panels, under a sanitizer.
    if (scaled.waitForExit(4 * kDeadline) != 0)
        return {};
    return readLayout(file);
}

QStringList movedWidgets(const PanelLayout& layout, const PanelLayout& original)
{
    QStringList moved;
    for (const auto& [name, place] : original.widgets.asKeyValueRange()) {
        if (layout.widgets.value(name) != place)
            moved << name;
    }
    if (layout.widgets.size() != original.widgets.size())
        moved << "(another number of widgets)";
    return moved;
}

TEST_F(PanelPictures, AtTwiceTheScaleEachIsDrawnWithTwiceThePixelsInTheSameRoom)
{
    const std::optional<PanelLayout> sharp = layoutAtTwiceTheScale();
    ASSERT_TRUE(sharp);
    const PanelLayout plain = layoutOfPanels(*this);
    // At scale 1 the pictures at twice the size are not even there.
    for (const char* collection : {"mixer", "commondetail", "partdetail"})
        EXPECT_THAT(QDir(QStringLiteral(":/images/") + collection).entryList({"*@2x.png"}), IsEmpty());

    EXPECT_THAT(movedWidgets(*sharp, plain), IsEmpty());
    QStringList reshaped;
    for (const auto& [name, outline] : plain.masks.asKeyValueRange()) {
        if (!hasTheOutlineOf(sharp->masks.value(name), outline))
            reshaped << name;
    }
    EXPECT_THAT(reshaped, IsEmpty());

    QStringList blurred;
    for (const auto& [name, picture] : plain.pictures.asKeyValueRange()) {
        ASSERT_EQ(picture.pixels, picture.room) << name.toStdString();
        if (sharp->pictures.value(name) != ShownPicture{picture.room, picture.pixels * 2, 2})
            blurred << name;
    }
    EXPECT_THAT(blurred, IsEmpty());
    EXPECT_EQ(sharp->pictures.keys(), plain.pictures.keys());
    // The backgrounds, the header and its tabs, the plates and diagrams over the pages, the knobs and the
    // strips, and the title bars' buttons.
    for (const char* shown :
         {"^mixer 0 .* pixmap$", "wholeStrip pixmap$", "ChannelVoiceBackGround combinedImage$",
          "^common .* HeaderFrame pixmap$", "^part .* Tab0 frame$", "^part .* Plate0-2 pixmap$",
          "^part .* Diagram0-1 pixmap$", "^title minimize$", "^title maximize$", "^title close$"}) {
        EXPECT_FALSE(plain.pictures.keys().filter(QRegularExpression(shown)).isEmpty()) << shown;
    }
}

/// Puts a damaged copy of a resource file, or something that is no file, in its place, or leaves it out.
using Damage = void (*)(const std::filesystem::path& original, const std::filesystem::path& damaged);

void leaveOut(const std::filesystem::path&, const std::filesystem::path&) {}

template <void (*change)(QByteArray& bytes)>
void changed(const std::filesystem::path& original, const std::filesystem::path& damaged)
{
    QFile in(original);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    change(bytes);
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

void cutInHalf(QByteArray& bytes)
{
    bytes.truncate(bytes.size() / 2);
}

/// The tree of names and offsets, up to the next part of the file.
void overwriteTheIndex(QByteArray& bytes)
{
    const auto offsetAt = [&](int at) { return qFromBigEndian<quint32>(bytes.constData() + at); };
    const qsizetype tree = offsetAt(8);
    qsizetype end = bytes.size();
    for (const qsizetype other : {offsetAt(12), offsetAt(16)}) {
        if (other > tree)
            end = std::min(end, other);
    }
    std::fill(bytes.begin() + tree, bytes.begin() + end, char(0xFF));
}

void flipBits(QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size(); at += 97)
        bytes[at] = char(bytes[at] ^ 0x5A);
}

/// Whose opening waits for a writer that never comes.
void pipeInstead(const std::filesystem::path&, const std::filesystem::path& damaged)
{
    ASSERT_EQ(mkfifo(damaged.c_str(), S_IRUSR | S_IWUSR), 0);
}

void folderInstead(const std::filesystem::path&, const std::filesystem::path& damaged)
{
    ASSERT_TRUE(create_directory(damaged));
}

TEST_F(PanelPictures, AtTwiceTheScaleADamagedFileOfPicturesGivesWayToThoseAtScale1)
{
    const PanelLayout plain = layoutOfPanels(*this);
    const std::pair<const char*, Damage> damages[] = {{"missing", leaveOut},
                                                      {"cut", changed<cutInHalf>},
                                                      {"index overwritten", changed<overwriteTheIndex>},
                                                      {"bits flipped", changed<flipBits>},
                                                      {"a pipe", pipeInstead},
                                                      {"a folder", folderInstead}};
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        const TemporaryFolder folder;
        for (const auto& file : std::filesystem::directory_iterator(stageFolder())) {
            if (file.path().extension() == ".so")
                copy_file(file.path(), folder.path() / file.path().filename());
        }
        create_directory(folder.path() / "images");
        for (const auto& file : std::filesystem::directory_iterator(stageFolder() / "images"))
            ASSERT_NO_FATAL_FAILURE(damage(file.path(), folder.path() / "images" / file.path().filename()));

        const std::optional<PanelLayout> scaled = layoutAtTwiceTheScale(folder.path());
        ASSERT_TRUE(scaled) << "it crashed, failed or hung";
        EXPECT_THAT(movedWidgets(*scaled, plain), IsEmpty());
        QStringList sharp;
        for (const auto& [name, picture] : scaled->pictures.asKeyValueRange()) {
            // The title bars' buttons are the component's pictures, not the add-ons'.
            if (picture != plain.pictures.value(name) && !name.startsWith("title "))
                sharp << name;
        }
        EXPECT_THAT(sharp, IsEmpty());
        EXPECT_EQ(scaled->pictures.keys(), plain.pictures.keys());
    }
}

} // namespace
} // namespace test
