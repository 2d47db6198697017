/*
 * Puts the add-on into a main window of its own and runs its extensions one at a time. When the
 * add-on asks the services for one of its own extensions, the onOpen hook leads back into open(),
 * which creates the widget, hands it a memory API and executes it if it is a dialog. Other widgets
 * are merely shown, and runCommand() then polls the window's children until the command objects
 * are gone.
 */
#include "tests/addons/dialogs/dialog_rig.h"

#include "addons/common/add_on.h"
#include "include/add_on_ids.h"
#include "include/editor_extensions.h"

#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

namespace test {

DialogRig::DialogRig()
    : addOn(ComPtr<IGenericEditorPluginInterface>::adopt(marlo_quillon_factory()))
{
    // These limits are shared state outside the rig, so the destructor puts the defaults back for
    // the next test.
    dialogTimeouts() = {kNever, kNever, kNever, kShort, kShort, kShort};
    auto* const workspace = new QMdiArea;
    window->setCentralWidget(workspace);
    window->show();
    editor.api().MAPI_setWorkspace(workspace);
    editor.services.onOpen = [this](const ClientServicesDouble::Extension& extension) {
        if (extension.addOn == GUID_DialogsAddOn)
            open(static_cast<DialogsExtension>(extension.index));
    };
    addOn->Initialise(&editor.api(), &editor.services);
    addOn->Notify(UiEvent::Built);
    // Start-up may have asked for extensions and sent messages; tests are to see only what they
    // cause themselves.
    editor.services.opened.clear();
    editor.port.take();
}

DialogRig::~DialogRig()
{
    dialogTimeouts() = {};
}

bool DialogRig::open(DialogsExtension extension, const User& user, IMemAPI* api)
{
    const QPointer<QWidget> widget = addOn->CreateExtension(indexOf(extension), nullptr);
    if (!widget)
        return false;
    IEditorExtensions* const created = addOn->QueryExtension(widget, nullptr);
    created->EX_setMemAPI(api ? api : &editor.api());
    const QPointer dialog = qobject_cast<QDialog*>(widget);
    if (!dialog) {
        widget->show();
        return false;
    }

    bool shown = false;
    const QObject untilReturned;
    // The timer can fire only if EX_execute() runs an event loop, so `shown` proves a modal run.
    // If it returns without one, the death of `untilReturned` cancels the callback, which refers
    // to locals of this call.
    QTimer::singleShot(0, &untilReturned, [&] {
        shown = true;
        if (user)
            user(*dialog);
        if (dialog && dialog->isVisible()) {
            EXPECT_FALSE(user) << "the dialog is still open";
            dialog->done(QDialog::Rejected);
        }
    });
    created->EX_execute();
    return shown;
}

void DialogRig::runCommand(DialogsExtension extension)
{
    open(extension);
    EXPECT_TRUE(waitUntil([this] {
        return std::ranges::none_of(
            window->children(), [](const QObject* each) { return each->inherits("FileIEditorExtensions"); });
    }));
}

DialogsExtension DialogRig::after(DialogsExtension first, int steps)
{
    return static_cast<DialogsExtension>(indexOf(first) + steps);
}

bool DialogRig::closes(const QDialog& dialog)
{
    return waitUntil([&] { return !dialog.isVisible(); });
}

QString DialogRig::title() const
{
    return child<QLabel>(*window, "DocumentNameLabel").text();
}

} // namespace test
