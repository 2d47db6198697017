/*
 * Lists the files of a folder, depth first if asked, and finds a module's path.
 */
#include "utilities/files.h"

#include <QDir>

namespace NS_Utilities {

void enumDirectory(QDir& folder, QStringList& files, bool recursive)
{
    // Leaving out symbolic links also keeps a link to a parent folder from making the recursion
    // endless.
    folder.setFilter(QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : folder.entryInfoList()) {
        if (entry.isFile()) {
            files.append(entry.absoluteFilePath());
        } else if (recursive) {
            QDir below(entry.absoluteFilePath(), {}, QDir::Name | QDir::IgnoreCase);
            enumDirectory(below, files, true);
        }
    }
}

QString moduleLocation(HMODULE module)
{
    return QFile::decodeName(platform::moduleFile(module).c_str());
}

} // namespace NS_Utilities
