#pragma once

/// What the component tells every add-on, and then the memory API, about its user interface.
enum class UiEvent : unsigned {
    Built = 0,           ///< The menus stand.
    Detaching = 1,       ///< The editor is being taken out of the host's window.
    WindowsReopened = 2, ///< The saved windows are open again.
};
