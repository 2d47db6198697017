#pragma once

#include "addons/dialogs/dialog_timeouts.h"
#include "addons/dialogs/extension_table.h"
#include "include/editor_plugin_interface.h"
#include "tests/addons/dialogs/widget_access.h"
#include "tests/console/service/transfer_fixture.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/printers.h"

#include <QDialog>
#include <QMainWindow>

namespace test {

/// The dialogs add-on on the real memory service and a simulated instrument. The rig plays the window
/// manager. No time-out runs out unless the test shortens it.
class DialogRig : public TransferFixture {
protected:
    using enum DialogsExtension;
    using User = std::function<void(QDialog&)>;

    DialogRig();
    ~DialogRig() override;

    /// Opens the extension, and lets `user` act inside the dialog's modal run. The dialog must have closed
    /// when that returns. False when no dialog was shown. `api` replaces the real memory API.
    bool open(DialogsExtension extension, const User& user = {}, IMemAPI* api = nullptr);

    /// Waits until the command, and any that it has set off, is over.
    void runCommand(DialogsExtension extension);

    static DialogsExtension after(DialogsExtension first, int steps);
    [[nodiscard]] static bool closes(const QDialog& dialog);

    QString title() const;
    bool thruIsOn() const { return editor.prefs.host().thru().enabled != 0; }

    EditorMemory editor;
    KestraIMemAPIQObject& memory = editor.object();
    instrument::Synthesizer& synth = editor.synthesizer();
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    ComPtr<IGenericEditorPluginInterface> addOn;
    DialogAnswers answers;
};

} // namespace test
