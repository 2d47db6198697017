/*
 * Loads the three panel libraries as the editor would and checks what they offer through the
 * add-on interface: their extensions, the records that describe them, their pictures and the
 * lifetime of their windows. Each test loads its own add-on and works from a table of expected
 * values or on the mixer alone. The picture test also registers a second set of resources for a
 * while, and compares it with the one built into the library.
 */
#include "artwork/cut_picture.h"
#include "include/add_on_ids.h"
#include "include/editor_extensions.h"
#include "include/extension_info.h"
#include "tests/addons/panels/panel_rig.h"
#include "tests/support/build_folders.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QResource>
#include <QScrollArea>

#include <gmock/gmock.h>

namespace test {
namespace {

// Extensions are numbered from 1, so 0 and count + 1 are the nearest numbers on either side that
// must be refused: 0 and 33 for the part details.
TEST(PanelAddOns, EachCountsItsExtensionsAndRefusesWhatItLacks)
{
    const struct {
        const char* library;
        int count;
    } cases[] = {{kMixerLibrary, 1}, {kCommonDetailLibrary, 1}, {kPartDetailLibrary, 32}};

    for (const auto& [library, count] : cases) {
        SCOPED_TRACE(library);
        const auto addOn = loadAddOn(library);
        EXPECT_EQ(addOn->GetExtensionCount(nullptr), count);
        for (const int index : {0, count + 1}) {
            // Starts as success, so that E_FAIL can only have been written by the call.
            HRESULT status = S_OK;
            EXPECT_EQ(addOn->GetExtensionInfo(index, &status), nullptr);
            EXPECT_EQ(status, E_FAIL);
        }
        EXPECT_EQ(addOn->FreeExtensionInfo(nullptr), E_FAIL);

        // Starts as a valid pointer, to show that a refused query sets it to null.
        void* other = addOn.get();
        EXPECT_EQ(addOn->QueryInterface(IMemAPI::kId, &other), E_NOINTERFACE);
        EXPECT_EQ(other, nullptr);
        // Has the outer form of a panel's window, a scroll area around a widget, but the widget is
        // not a panel. The add-on must look inside before it claims a window.
        QScrollArea foreignWindow;
        foreignWindow.setWidget(new QWidget);
        EXPECT_EQ(addOn->QueryExtension(&foreignWindow, nullptr), nullptr);
    }
}

TEST(PanelAddOns, TheirRecordsDescribeTheMenuItemsAndWindows)
{
    // The part detail library has two kinds of entry: number 16 is a menu item with a path, while
    // number 20 has an empty path, other flags and the window index 4.
    const struct {
        const char* library;
        unsigned index;
        QUuid id;
        QString path;
        QString accelerator;
        unsigned flags;
        int windowIndex;
    } cases[] = {
        {kMixerLibrary, 1, GUID_LayerAddOn, "&Windows[/]Part Mixer", "Ctrl+1", 0x0141, 0},
        {kCommonDetailLibrary, 1, GUID_CommonDetailAddOn, "&Windows[/]Common Detail", "Ctrl+2", 0x0101, 0},
        {kPartDetailLibrary, 16, GUID_PartDetailAddOn, "&Windows[/]Part Detail [/]Part 16", "", 0x0101, 0},
        {kPartDetailLibrary, 20, GUID_PartDetailAddOn, "", "", 0x0301, 4},
    };
    for (const auto& each : cases) {
        const auto addOn = loadAddOn(each.library);
        ExtensionInfo* const info = addOn->GetExtensionInfoAlt(each.index, nullptr);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->addOnId, each.id);
        EXPECT_EQ(info->menuPath, each.path);
        EXPECT_EQ(info->accelerator.toString(), each.accelerator);
        EXPECT_EQ(info->flags.toInt(), each.flags);
        EXPECT_EQ(info->windowIndex, each.windowIndex);
        // The record goes back to the add-on that handed it out, while that add-on is still
        // loaded.
        addOn->FreeExtensionInfo(info);
    }
}

TEST(PanelAddOns, EachCarriesItsPictures)
{
    // Pictures are counted by width and height; cut ones are counted apart, whatever their size.
    // For the part details that makes 17 whole pictures and 22 cut ones, 39 files in all.
    const struct {
        const char* library;
        QString collection;
        std::map<std::pair<int, int>, int> countsBySize;
        int cutPictures = 0; ///< The plates and diagrams that lie over a page, each cut from one of its size.
    } cases[] = {
        {kMixerLibrary,
         "mixer",
         {{{43, 210}, 1},
          {{43, 501}, 1},
          {{31, 60}, 3},
          {{31, 50}, 2},
          {{26, 754}, 1},
          {{36, 1044}, 1},
          {{91, 428}, 1},
          {{16, 33}, 2},
          {{841, 511}, 1}}},
        {kCommonDetailLibrary,
         "commondetail",
         {{{616, 359}, 8}, {{616, 40}, 1}, {{56, 51}, 8}, {{26, 754}, 1}, {{31, 50}, 1}}},
        {kPartDetailLibrary,
         "partdetail",
         {{{616, 223}, 7}, {{616, 40}, 1}, {{56, 51}, 7}, {{26, 754}, 1}, {{31, 50}, 1}},
         22},
    };
    for (const auto& [library, collection, expected, cutPictures] : cases) {
        const auto addOn = loadAddOn(library);
        const QFileInfoList pictures = QDir(":/images/" + collection).entryInfoList({"kestra_*.png"});
        // The same pictures at twice the size, so that a strip has as many frames, cut at the same place.
        const QString sharpFile =
            QString::fromStdString((stageFolder() / "images").string()) + '/' + collection + "@2x.rcc";
        // The separate root keeps the sharp pictures apart from the library's own under :/images.
        // The same file and root must be given again to unregister them at the end of the pass.
        ASSERT_TRUE(QResource::registerResource(sharpFile, "/sharp")) << sharpFile.toStdString();
        const QString sharpFolder = ":/sharp/images/" + collection + '/';
        // The artwork draws a picture otherwise at twice the size where it has legends.
        const std::filesystem::path lettering =
            buildFolder() / "generated/artwork" / collection.toStdString();

        std::map<std::pair<int, int>, int> found;
        int cut = 0;
        int lettered = 0;
        for (const QFileInfo& file : pictures) {
            const QImage picture(file.filePath());
            // An offset marks a picture cut from a larger one, as it tells where the piece lies. A
            // piece whose offset is 0, 0 would count as whole.
            if (picture.offset().isNull())
                ++found[{picture.width(), picture.height()}];
            else
                ++cut;
            const std::string name = file.fileName().toStdString();
            const QImage sharp(sharpFolder + file.completeBaseName() + "@2x.png");
            // A picture of 43 by 210 must have a sharp one of 86 by 420, and an offset doubles in
            // the same way. The text under kCutOffsetKey must stay as it is.
            EXPECT_EQ(sharp.size(), picture.size() * 2) << name;
            EXPECT_EQ(sharp.offset(), picture.offset() * 2) << name;
            EXPECT_EQ(sharp.text(kCutOffsetKey), picture.text(kCutOffsetKey)) << name;
            // A picture with legends has them drawn anew, not its pixels doubled.
            if (exists(lettering / (file.completeBaseName().toStdString() + "@2x.svg"))) {
                ++lettered;
                // Fast scaling only repeats each pixel, so an equal image would mean that nothing
                // was drawn anew. Both sides are brought to one format, because images of
                // different formats compare as unequal whatever they show.
                EXPECT_NE(sharp.convertToFormat(QImage::Format_ARGB32),
                          picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_ARGB32))
                    << name;
            }
        }
        // Without this, a wrong lettering folder would skip the comparison above for every picture
        // and still pass.
        EXPECT_GT(lettered, 0) << library;
        EXPECT_EQ(found, expected) << library;
        EXPECT_EQ(cut, cutPictures) << library;
        // Finds sharp pictures that have no plain counterpart, which the loop over the plain ones
        // cannot notice.
        EXPECT_EQ(QDir(sharpFolder).count(), pictures.size()) << library;
        QResource::unregisterResource(sharpFile, "/sharp");
    }
}

TEST(PanelAddOns, ThereIsOneMixerAtATimeAndItMayOutliveItsAddOn)
{
    auto addOn = loadAddOn(kMixerLibrary);
    std::unique_ptr<QWidget> window(addOn->CreateExtension(1, nullptr));
    EXPECT_EQ(addOn->CreateExtension(1, nullptr), nullptr);

    // The old mixer has to go first. In a single reset the new one would be requested while the
    // old one still lives, and the add-on would return null.
    window.reset();
    window.reset(addOn->CreateExtension(1, nullptr));
    ASSERT_NE(window, nullptr);
    IEditorExtensions* const extension = addOn->QueryExtension(window.get(), nullptr);
    IGenericEditorPluginInterface* owner = nullptr;
    EXPECT_EQ(extension->EX_owner(&owner), S_OK);
    EXPECT_EQ(owner, addOn.get());
    // The panel inside the scroll area must give the same interface pointer by its name as the
    // add-on gives for the whole window.
    EXPECT_EQ(qobject_cast<QScrollArea*>(window.get())->widget()->qt_metacast("IEditorExtensions"),
              extension);

    // Drops the test's hold on the add-on before the window goes. The window's destructor must
    // still find its code loaded; owner and extension are not used from here on.
    addOn = nullptr;
    window.reset();
}

} // namespace
} // namespace test
