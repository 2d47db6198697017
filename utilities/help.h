#pragma once

#include "platform/module.h"
#include "utilities/export.h"

class QString;
class QWidget;

namespace NS_Utilities {

/// [GUI thread] Opens the document that lies beside the module, or shows a warning with its full path.
KVUTILITIES_EXPORT void ShowHelpDocumentation(const QString& caption, QWidget* parent,
                                              const QString& fileName, HMODULE module);

/// [GUI thread] Hands the file to the desktop's viewer for it. Shows no message; false when the file is
/// missing or no viewer starts.
KVUTILITIES_EXPORT bool LaunchHelpSystem(const QString& path, QWidget* parent);

} // namespace NS_Utilities
