#pragma once

#include <functional>

class TModalDialogObserver;

/// Marks a scope of the GUI thread that may deliver events before it ends, such as a call into an add-on.
/// While one exists no editor is taken out of its window or torn down, so what the scope uses stays alive.
class [[nodiscard]] NestedWork {
public:
    NestedWork();
    NestedWork(const NestedWork&) = delete;
    NestedWork& operator=(const NestedWork&) = delete;
    ~NestedWork();

    /// [GUI thread] Makes the call as soon as no such scope, popup, modal dialog or inner event loop is left;
    /// at once if there is none. Popups and dialogs are cancelled through `dialogs`, which must last until
    /// then.
    static void afterUnwinding(TModalDialogObserver& dialogs, std::function<void()> call);

    /// [GUI thread] Delivers the waiting events, except the user's input.
    static void processPendingEvents();
};
