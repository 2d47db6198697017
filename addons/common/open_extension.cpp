/*
 * Forwards a request to the services and drops the window that comes back.
 */
#include "addons/common/open_extension.h"

#include "include/client_services.h"

void openExtension(IClientServices* services, const QUuid& addOnId, int index)
{
    QWidget* window = nullptr;
    if (services)
        services->CS_openExtension(&addOnId, index, &window, nullptr, true);
}
