/*
 * Tracks one dialog for each known board and closes the others one at a time; a dialog that has
 * been destroyed counts as closed, since the pointers are `QPointer`.
 */
#include "console/service/native_params_dialogs.h"

#include "include/client_services.h"

#include <algorithm>
#include <utility>

void NativeParamsDialogs::set(const QString& board, QWidget* dialog)
{
    if (const auto entry = m_dialogs.find(board); entry != m_dialogs.end())
        entry->second = dialog;
}

bool NativeParamsDialogs::anyOpen() const
{
    return std::ranges::any_of(m_dialogs, [](const auto& entry) { return !entry.second.isNull(); });
}

QWidget* NativeParamsDialogs::closeFirstOther(const QString& kept, IClientServices* services)
{
    QPointer<QWidget> keptDialog;
    for (auto& [board, dialog] : m_dialogs) {
        if (board == kept) {
            keptDialog = dialog;
        } else if (dialog && services) {
            // The entry is emptied before the service is called. Boards are visited in name order,
            // so with XB-KC kept and XB-KE open the kept dialog is returned, but with XB-KA open
            // the result is null.
            services->CS_closeWindow(std::exchange(dialog, nullptr));
            break;
        }
    }
    return keptDialog;
}
