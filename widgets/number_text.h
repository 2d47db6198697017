#pragma once

#include <QString>

class QWidget;

// A format here is a printf format that may convert one floating number. Any other percent sign stands for
// itself.

namespace widgets {

/// Without regard to the locale.
QString formatNumber(const QString& format, double number);

/// Lets the user type over `owner`, starting from the number in `text`; a null format gives one decimal. The
/// result goes to the owner's slot `acceptNum(double)`.
void beginNumberEntry(QWidget& owner, const QString& text, const QString& format);

} // namespace widgets
