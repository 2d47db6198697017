/*
 * Rewrites a caller's format so that it consumes at most one double, then hands it to printf
 * formatting or to a number editor that is a child of the owner.
 */
#include "widgets/number_text.h"

#include "utilities/num_edit.h"

#include <QRegularExpression>
#include <QWidget>

namespace widgets {
namespace {

constexpr char kDefaultEditFormat[] = "%.1f";

/// Doubles every single percent sign but that of the first floating conversion.
QByteArray safeFormat(const QString& format)
{
    // "%%" is tried first, so that the pair in "%%f" is not split. Integer conversions and "*"
    // match just the lone percent sign and end up as plain text.
    static const QRegularExpression kDirective(R"(%%|%([-+ #0]*\d{0,2}(?:\.\d{0,2})?l?[eEfFgG])|%)");

    QString safe;
    qsizetype copied = 0;
    bool converted = false;
    for (const QRegularExpressionMatch& directive : kDirective.globalMatch(format)) {
        safe += format.sliced(copied, directive.capturedStart() - copied);
        copied = directive.capturedEnd();
        // The first conversion alone keeps its single sign: "%d %.1f %f" becomes "%%d %.1f %%f",
        // which prints 2.5 as "%d 2.5 %f".
        const bool converts = directive.hasCaptured(1) && !std::exchange(converted, true);
        safe += (converts ? "%" : "%%") + directive.captured(1);
    }
    return (safe + format.sliced(copied)).toUtf8();
}

} // namespace

QString formatNumber(const QString& format, double number)
{
    return QString::asprintf(safeFormat(format).constData(), number);
}

void beginNumberEntry(QWidget& owner, const QString& text, const QString& format)
{
    auto* editor = owner.findChild<NS_Utilities::CNumEdit*>({}, Qt::FindDirectChildrenOnly);
    if (!editor) {
        editor = new NS_Utilities::CNumEdit(&owner);
        // Connected by name, since `QWidget` declares no `acceptNum`; once is enough, as later
        // calls find this child again.
        QObject::connect(editor, SIGNAL(numberProposed(double)), &owner, SLOT(acceptNum(double)));
    }
    editor->doEdit(text, format.isNull() ? kDefaultEditFormat : safeFormat(format).constData());
}

} // namespace widgets
