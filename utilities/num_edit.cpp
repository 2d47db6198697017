/*
 * Lays a line edit over the owner, lets the user type a number and emits it as a signal. doEdit
 * opens the box, which editBox makes on first use. Return leads to acceptInput, and losing the
 * focus leads through the event filter to abortInput. Both hide the box, which is then kept for
 * the next edit.
 */
#include "utilities/num_edit.h"

#include <QDoubleValidator>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

namespace NS_Utilities {
namespace {

constexpr int kMaxCharacters = 5;
constexpr int kMaxDecimals = 5;
constexpr double kLargestNumber = 99999.9;

/// A text with this sign is shown as it is.
constexpr QChar kEuroSign(0x20AC);

QValidator* newValidator(QObject* parent)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    auto* validator = new QDoubleValidator(-kLargestNumber, kLargestNumber, kMaxDecimals, parent);
    validator->setLocale(locale);
    return validator;
}

QString editableText(const QString& text, const char* format)
{
    // With the format "%.1f", "12.5Hz" becomes "12.5". A text that starts with a letter leaves
    // nothing to convert and becomes "0.0".
    const auto firstLetter = std::ranges::find_if(text, [](QChar c) { return c.isLetter(); });
    const QString number = text.first(firstLetter - text.begin());
    return number.contains(kEuroSign) ? number : QString::asprintf(format, number.toDouble());
}

} // namespace

CNumEdit::CNumEdit(QWidget* owner, const char* name)
    : QObject(owner)
{
    setObjectName(QString::fromLatin1(name));
}

CNumEdit::~CNumEdit() = default;

void CNumEdit::doEdit(const QString& text, const char* format)
{
    QLineEdit* box = editBox();
    if (!box)
        return;

    // Set at each opening, because the owner may have changed its size since the last one.
    box->setGeometry(owner()->rect());
    box->setText(editableText(text, format));
    box->selectAll();
    box->show();
    box->setFocus();
}

bool CNumEdit::eventFilter(QObject*, QEvent* event)
{
    // The line edit's own context menu takes the focus only for a while.
    if (event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        abortInput();
    return false;
}

void CNumEdit::abortInput()
{
    if (!m_box || m_box->isHidden())
        return;

    // In the other order, hiding would pass the focus on to some neighbour first.
    m_box->parentWidget()->setFocus();
    // Moving the focus can already have led back here through the event filter and hidden the box;
    // hiding it again changes nothing.
    m_box->hide();
}

void CNumEdit::acceptInput()
{
    if (!m_box)
        return;

    // A slot connected to the signal may delete this editor, and its members must not be touched
    // then.
    const QPointer alive(this);
    emit numberProposed(m_box->text().toDouble());
    if (alive)
        abortInput();
}

QLineEdit* CNumEdit::editBox()
{
    if (m_box || !owner())
        return m_box;

    const QPalette ownerColours = owner()->palette();
    QPalette colours = ownerColours;
    // A line edit paints with Text and Base, while the owner may use other roles, so the owner's
    // actual colours are copied to these two.
    colours.setColor(QPalette::Text, ownerColours.color(owner()->foregroundRole()));
    colours.setColor(QPalette::Base, ownerColours.color(owner()->backgroundRole()));

    m_box = new QLineEdit(owner());
    m_box->setObjectName("numberEditBox");
    m_box->setPalette(colours);
    m_box->setFrame(false);
    m_box->setMaxLength(kMaxCharacters);
    m_box->setGeometry(owner()->rect());
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->setAlignment(Qt::AlignCenter);
    m_box->setValidator(newValidator(this));
    m_box->installEventFilter(this);
    // With a validator set, Return emits this signal only for acceptable text, so an empty box
    // proposes nothing.
    connect(m_box, &QLineEdit::returnPressed, this, &CNumEdit::acceptInput);
    return m_box;
}

QWidget* CNumEdit::owner() const
{
    return qobject_cast<QWidget*>(parent());
}

} // namespace NS_Utilities
