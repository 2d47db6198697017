#pragma once

#include <QMessageBox>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace test {

/// What the user saw of one dialog.
struct ShownDialog {
    QString caption;
    /// The text of a message box; the filters of a file dialog, joined by ";;".
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool isFileDialog = false;
};

/// Plays the user at every message box and file dialog while it lives. Queue the answers first, then make the
/// call that opens the dialogs. A dialog with no answer waiting is rejected, so nothing hangs; an answer that
/// is left over fails the test. Any thread may use it, also before the application exists; one at a time.
class DialogAnswers {
public:
    DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;
    ~DialogAnswers();

    DialogAnswers& press(QMessageBox::StandardButton button);
    DialogAnswers& chooseFile(const QString& path, const QString& filter = {});
    DialogAnswers& reject();

    /// Any other answer. It runs on the GUI thread and may leave the dialog open.
    DialogAnswers& answer(std::function<void(QDialog&)> action);

    /// Every dialog so far, in order.
    std::vector<ShownDialog> shown() const;

    /// The texts of the message boxes among them.
    QStringList messages() const;

private:
    friend class DialogWatcher;

    std::deque<std::function<void(QDialog&)>> m_answers;
    std::vector<ShownDialog> m_shown;
};

} // namespace test
