#pragma once

#include "tests/support/build_folders.h"
#include "tests/support/gui_thread.h"
#include "tests/support/wait.h"

#include <QApplication>
#include <QDialog>

namespace test {

/// [not the GUI thread] An editor without presets offers to receive them soon after it is shown, from inside
/// whatever delivers events just then. Waits for that dialog and closes it. For editors in the staged folder.
[[nodiscard]] inline bool declinePresetOffer()
{
    const auto rejectDialog = [] {
        auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    };
    return exists(stageFolder() / kPresetCache) || exists(userPresetCache())
           || waitUntil([&] { return onGuiThread(rejectDialog); });
}

} // namespace test
