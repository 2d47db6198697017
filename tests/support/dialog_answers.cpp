/*
 * Answers message boxes and file dialogs in place of a user. A watcher, installed whenever a Qt
 * application is constructed, sees a dialog being shown and queues a call that records it and
 * takes the next answer from the living DialogAnswers. The test's thread fills that queue and
 * reads the record, and the GUI thread empties it, so one mutex guards both.
 */
#include "tests/support/dialog_answers.h"

#include "utilities/event_hand_over.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>

#include <gtest/gtest.h>

#include <mutex>

namespace test {
namespace {

/// Guards `current` and its members.
std::mutex answersMutex;
// Null while no DialogAnswers lives; dialogs are then left alone.
DialogAnswers* current = nullptr;

ShownDialog describe(const QDialog& dialog)
{
    // What is not a message box is taken for a file dialog without a check, so callers may pass
    // only these two kinds.
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
        return {box->windowTitle(), box->text(), box->icon(), false};
    const auto& chooser = static_cast<const QFileDialog&>(dialog);
    return {chooser.windowTitle(), chooser.nameFilters().join(";;"), QMessageBox::NoIcon, true};
}

void failAndReject(QDialog& dialog, const char* reason)
{
    const ShownDialog shown = describe(dialog);
    ADD_FAILURE() << reason << ": " << qPrintable(shown.caption) << ", " << qPrintable(shown.text);
    // Closing the dialog lets the code that opened it go on, so the test fails but does not hang.
    dialog.reject();
}

} // namespace

/// Lives on the GUI thread of every application, so that the test's own thread never touches Qt's objects.
class DialogWatcher : public QObject {
public:
    static void install()
    {
        auto* watcher = new DialogWatcher;
        // The application owns the watcher, so it goes with it, and the next application gets a
        // new one.
        watcher->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        acquireEvents();
        // A spontaneous show comes from the window system, as when a window is restored. Counting
        // it would use up a second answer for the same dialog.
        if (event->type() == QEvent::Show && !event->spontaneous()
            && (qobject_cast<QMessageBox*>(receiver) || qobject_cast<QFileDialog*>(receiver))) {
            auto* dialog = static_cast<QDialog*>(receiver);
            // The show event arrives before the dialog is ready for input, so the answer waits for
            // the event loop. With the dialog as context, the call is dropped if the dialog is
            // destroyed first.
            QMetaObject::invokeMethod(
                dialog, [dialog] { takeAnswer (*dialog)(*dialog); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static std::function<void(QDialog&)> takeAnswer(const QDialog& dialog)
    {
        // The lock ends with this method, before the caller runs the action. An action may
        // therefore open a further dialog or call shown without a deadlock.
        const std::scoped_lock lock(answersMutex);
        if (!current)
            return [](QDialog&) {};

        current->m_shown.push_back(describe(dialog));
        if (current->m_answers.empty())
            return &QDialog::reject;

        auto action = std::move(current->m_answers.front());
        current->m_answers.pop_front();
        return action;
    }
};

static void watchDialogs()
{
    DialogWatcher::install();
}

Q_COREAPP_STARTUP_FUNCTION(watchDialogs)

DialogAnswers::DialogAnswers()
{
    const std::scoped_lock lock(answersMutex);
    EXPECT_EQ(current, nullptr) << "another DialogAnswers is alive";
    current = this;
}

DialogAnswers::~DialogAnswers()
{
    const std::scoped_lock lock(answersMutex);
    EXPECT_EQ(m_answers.size(), 0U) << "answers are left for dialogs that never came";
    current = nullptr;
}

DialogAnswers& DialogAnswers::press(QMessageBox::StandardButton button)
{
    return answer([button](QDialog& dialog) {
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box && box->button(button))
            box->button(button)->click();
        else
            failAndReject(dialog, "no such button");
    });
}

DialogAnswers& DialogAnswers::chooseFile(const QString& path, const QString& filter)
{
    return answer([path, filter](QDialog& dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(&dialog);
        if (!chooser)
            return failAndReject(dialog, "no file dialog");
        if (!filter.isEmpty())
            chooser->selectNameFilter(filter);

        // `selectFile` is ignored while the name field has the focus, and a selected file would win over it.
        chooser->findChild<QListView*>("listView")->clearSelection();
        // The names are those of the child widgets in Qt's own file dialog; a native one would not
        // have them.
        chooser->findChild<QLineEdit*>("fileNameEdit")->setText(path);
        dialog.accept();
        // accept leaves the dialog open when it refuses the path, for instance a missing file
        // where an existing one is required.
        if (dialog.isVisible())
            failAndReject(dialog, "the file was not accepted");
    });
}

DialogAnswers& DialogAnswers::reject()
{
    return answer(&QDialog::reject);
}

DialogAnswers& DialogAnswers::answer(std::function<void(QDialog&)> action)
{
    const std::scoped_lock lock(answersMutex);
    // Answers are used in the order in which they were queued, one for each dialog.
    m_answers.push_back(std::move(action));
    return *this;
}

std::vector<ShownDialog> DialogAnswers::shown() const
{
    const std::scoped_lock lock(answersMutex);
    return m_shown;
}

QStringList DialogAnswers::messages() const
{
    QStringList texts;
    // This loops over a copy, so the mutex is free meanwhile. shown takes it itself, and it must
    // not be held here already.
    for (const ShownDialog& dialog : shown()) {
        if (!dialog.isFileDialog)
            texts.append(dialog.text);
    }
    return texts;
}

} // namespace test
