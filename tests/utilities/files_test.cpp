/*
 * Checks the directory listing, the location of a module and the opening of help documents. Viewer
 * takes over the "file" scheme from the desktop and records the paths it is given, so no real
 * program starts. A document that is missing has to end in a warning instead.
 */
#include "tests/support/dialog_answers.h"
#include "tests/support/printers.h"
#include "tests/support/scoped_module_folder.h"
#include "tests/support/temporary_folder.h"
#include "utilities/files.h"
#include "utilities/help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <gmock/gmock.h>

using namespace NS_Utilities;
using testing::ElementsAre;

namespace {

/// Stands in for the desktop's viewer.
class Viewer : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its name, so open() must stay invokable through the meta-object.
    Viewer() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~Viewer() override { QDesktopServices::unsetUrlHandler("file"); }

    Q_INVOKABLE void open(const QUrl& url) { opened.append(url.toLocalFile()); }

    QStringList opened;
};

TEST(Files, AListingDescendsInPlaceAndSkipsHiddenEntriesAndLinks)
{
    const test::TemporaryFolder folder;
    for (const char* name : {"a", "m/B", "m/a", "z", ".hidden"})
        folder.write(name, "");
    // The link points back to its own folder, so following it would never end.
    std::filesystem::create_directory_symlink(folder.path(), folder.path() / "loop");

    const auto list = [&](bool recursive) {
        QDir dir(folder.file("."));
        QStringList files;
        enumDirectory(dir, files, recursive);
        return files;
    };
    EXPECT_THAT(list(false), ElementsAre(folder.file("a"), folder.file("z")));
    // The contents of m stand where m itself sorts, between a and z, and a comes before B because
    // case is ignored.
    EXPECT_THAT(list(true),
                ElementsAre(folder.file("a"), folder.file("m/a"), folder.file("m/B"), folder.file("z")));
}

TEST(Files, NoModuleMeansTheProgram)
{
    EXPECT_EQ(moduleLocation(nullptr), QCoreApplication::applicationFilePath());
}

TEST(Help, ADocumentOpensAndAMissingOneIsReportedWithItsPath)
{
    const test::TemporaryFolder folder;
    // In a URL the # would start a fragment and cut the name short, so the path must be converted
    // as a local file.
    folder.write("Manual #1; $x.pdf", "");
    Viewer viewer;
    test::DialogAnswers dialogs;
    {
        // Documents are looked up beside the module, and this makes the temporary folder that
        // place for the length of the block.
        const test::ScopedModuleFolder beside(folder.path());
        ShowHelpDocumentation("Help", nullptr, "Manual #1; $x.pdf", platform::thisModule());
        ShowHelpDocumentation("Help", nullptr, "Gone.pdf", platform::thisModule());
    }

    EXPECT_THAT(viewer.opened, ElementsAre(folder.file("Manual #1; $x.pdf")));
    const QString warning = "Failed to load \"" + folder.file("Gone.pdf")
                            + "\" help document.\r\nPlease try re-installing the package.";
    EXPECT_THAT(dialogs.shown(),
                ElementsAre(testing::FieldsAre("Help", warning, QMessageBox::Warning, false)));
}

} // namespace

#include "files_test.moc"
