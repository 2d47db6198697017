#pragma once

#include "utilities/export.h"

#include <QMessageBox>

namespace NS_Utilities {

/// [GUI thread] Runs a modal box and returns the button pressed; the first is the default. The answer is
/// `NoButton` when the box was rejected or its parent destroyed. The text is never taken for markup, so it
/// may hold file names.
KVUTILITIES_EXPORT QMessageBox::StandardButton
showMessage(QMessageBox::Icon icon, QWidget* parent, const QString& caption, const QString& text,
            std::initializer_list<QMessageBox::StandardButton> buttons = {QMessageBox::Ok});

} // namespace NS_Utilities
