/*
 * Builds a message box, runs it modally and turns the clicked button into the answer, watching
 * through a guarded pointer whether the box survives.
 */
#include "utilities/message_box.h"

#include <QPointer>
#include <QPushButton>

namespace NS_Utilities {

QMessageBox::StandardButton showMessage(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
                                        const QString& text,
                                        std::initializer_list<QMessageBox::StandardButton> buttons)
{
    // On the heap, because a parent that is destroyed meanwhile deletes the box.
    const QPointer box = new QMessageBox(icon, caption, text, QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    for (const QMessageBox::StandardButton button : buttons) {
        QPushButton* added = box->addButton(button);
        // Only the first button gets here, since the box has a default afterwards.
        if (!box->defaultButton())
            box->setDefaultButton(added);
    }

    box->exec();
    const auto answer = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    // The pointer is null if the parent already deleted the box, and deleting null does nothing.
    delete box;
    return answer;
}

} // namespace NS_Utilities
