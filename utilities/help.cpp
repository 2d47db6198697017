#include "utilities/help.h"

#include "utilities/message_box.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace NS_Utilities {

void ShowHelpDocumentation(const QString& caption, QWidget* parent, const QString& fileName, HMODULE module)
{
    const auto file = platform::resolveIgnoringCase(platform::moduleFolder(module),
                                                    QFile::encodeName(fileName).constData());
    const QString path = QFile::decodeName(file.c_str());
    if (!LaunchHelpSystem(path, parent)) {
        showMessage(
            QMessageBox::Warning, parent, caption,
            QObject::tr("Failed to load \"%1\" help document.\r\nPlease try re-installing the package.")
                .arg(path));
    }
}

bool LaunchHelpSystem(const QString& path, QWidget*)
{
    // The desktop's opener reports success as soon as it runs, even for a file that is not there.
    const QFileInfo file(path);
    return file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace NS_Utilities
