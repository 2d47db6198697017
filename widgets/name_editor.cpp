/*
 * Runs an edit from the gain of the focus to one closing signal, with `m_editing` as the shared
 * state. A closing key or the loss of the focus leads to `forceAbort` or `finishEditing`, which
 * clear that flag before they emit. Focus changes that follow from the signal therefore find no
 * edit left to end.
 */
#include "widgets/name_editor.h"

#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace {

constexpr auto kNamePattern = R"([A-Za-z0-9\s/!$%&*+,\-.:;<=>?@^_'`()\[\]"#\\]*)";

QString trimmed(const QString& text, CNameEditor::TrancateMode mode)
{
    // With Unicode properties `\S` also rejects white space beyond ASCII, as `trimmed()` does.
    const QRegularExpression visible(R"(\S)", QRegularExpression::UseUnicodePropertiesOption);
    if (mode == CNameEditor::TrancateBoth)
        return text.trimmed();
    if (!text.contains(visible))
        return text;
    if (mode == CNameEditor::TrancateLeading)
        return text.mid(text.indexOf(visible));
    // The leading space counts towards the kept length: "  ab " has its first visible character at
    // 2 and 2 characters when trimmed, so 4 are kept.
    if (mode == CNameEditor::TrancateTrailing)
        return text.left(text.indexOf(visible) + text.trimmed().size());
    return text;
}

} // namespace

CNameEditor::CNameEditor(QWidget* parent, const char* name)
    : QLineEdit(parent)
{
    setObjectName(name);
    setValidator(new QRegularExpressionValidator(QRegularExpression(kNamePattern), this));
}

void CNameEditor::setText(const QString& text)
{
    QLineEdit::setText(trimmed(text, m_trancateMode));
}

void CNameEditor::forceAbort()
{
    m_editing = false;
    emit abortEdit();
}

void CNameEditor::finishEditing()
{
    m_editing = false;
    emit acceptEdit();
}

void CNameEditor::keyPressEvent(QKeyEvent* event)
{
    const bool aborts = event->key() == Qt::Key_Escape;
    const bool accepts = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_editing && (aborts || accepts)) {
        // A receiver of the signal may delete the editor, so its members are out of bounds until
        // this has been checked.
        const QPointer<CNameEditor> alive(this);
        if (aborts)
            forceAbort();
        else
            finishEditing();
        if (!alive)
            return;
        clearFocus();
        if (parentWidget())
            parentWidget()->setFocus();
    }
    QLineEdit::keyPressEvent(event);
}

void CNameEditor::focusInEvent(QFocusEvent* event)
{
    m_editing = true;
    QLineEdit::focusInEvent(event);
}

void CNameEditor::focusOutEvent(QFocusEvent* event)
{
    // The editor's own context menu takes the focus only for a while.
    const QPointer<CNameEditor> alive(this);
    if (m_editing && event->reason() != Qt::PopupFocusReason)
        finishEditing();
    if (alive)
        QLineEdit::focusOutEvent(event);
}
