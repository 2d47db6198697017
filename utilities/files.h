#pragma once

#include "platform/module.h"
#include "utilities/export.h"

#include <QStringList>

class QDir;

namespace NS_Utilities {

/// Appends the absolute paths of the folder's files, in its sort order, and changes its filter. The files of
/// a sub-folder follow by name at its place. Hidden entries and symbolic links are left out.
KVUTILITIES_EXPORT void enumDirectory(QDir& folder, QStringList& files, bool recursive);

/// [any thread] The full path of the module's file; null means the program.
KVUTILITIES_EXPORT QString moduleLocation(HMODULE module);

} // namespace NS_Utilities
