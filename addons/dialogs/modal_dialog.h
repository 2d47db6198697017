#pragma once

#include "addons/dialogs/memory_links.h"
#include "addons/dialogs/support.h"

#include <QBoxLayout>
#include <QDialog>

class QComboBox;

/// What the add-on's dialogs share. Each object serves one opening, and deletes itself afterwards.
class ModalDialog : public QDialog {
    Q_OBJECT

public:
    /// Null here; the extension answers with the one that was attached.
    virtual IMemAPI* memoryAPI() const { return nullptr; }

protected:
    static constexpr int kMargin = 11;
    static constexpr int kSpacing = 6;

    ModalDialog(QWidget* parent, const char* name);

    /// Runs modally and then finishes. False when the dialog was destroyed meanwhile.
    bool run();

    /// Breaks the links and schedules the deletion.
    void finish();

    MemoryLinks& links() { return m_links; }
    IKestraVoiceData* voiceData() const { return voiceDataOf(memoryAPI()); }

    /// The dialog's outermost layout, which is made by this call.
    QVBoxLayout* makeColumn(const char* name);

    /// The bottom row of a selection dialog, whose buttons accept and reject from now on.
    QHBoxLayout* makeButtonRow(QWidget* option, QPushButton* ok, QPushButton* cancel);

    void resizeToAtLeast(const QSize& size) { resize(size.expandedTo(minimumSizeHint())); }
    static void setTabChain(std::initializer_list<QWidget*> widgets);

    /// A row that does not exist leaves the box as it is.
    static void selectRow(QComboBox& box, int row);

private:
    MemoryLinks m_links{this};
};
