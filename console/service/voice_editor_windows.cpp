/*
 * Reaches the windows only through the host's services, by add-on id and window index, and ignores
 * what opening them returns.
 */
#include "console/service/voice_editor_windows.h"

#include "include/add_on_ids.h"
#include "include/client_services.h"

namespace {

struct AddOn {
    QUuid id;
    // Also the highest index, as windows are numbered from 1.
    int windowCount;
};

constexpr AddOn kEditingAddOns[] = {
    {toQUuid(makeGuid(0x5C1D7E42, 0x93B6, 0x4A0F, 0x8D27, 0x6E41B0C9F315)), 4},
    {toQUuid(makeGuid(0xE07A39D5, 0x2C84, 0x47B1, 0x9F60, 0x18D3A5724CEB)), 35},
    {toQUuid(makeGuid(0x71F4B8A3, 0xD05E, 0x4C92, 0xA3B8, 0xC7209E6D415F)), 1},
    {toQUuid(makeGuid(0x2B96C0F7, 0x68A1, 0x4E3D, 0xB54C, 0x0F8E73D1A296)), 4},
};

constexpr QUuid kMainAddOn = kEditingAddOns[0].id;
constexpr int kMainWindow = 3;

void open(IClientServices& services, const QUuid& addOn, int index)
{
    // Handed over only to receive the window; nothing here uses it.
    QWidget* window = nullptr;
    services.CS_openExtension(&addOn, index, &window, nullptr, true);
}

} // namespace

void voiceEditor::openMainWindow(IClientServices& services)
{
    open(services, kMainAddOn, kMainWindow);
}

void voiceEditor::closeAllWindows(IClientServices& services)
{
    // Asks for each possible window, so the add-on with 35 is asked about 1 to 35, and closes
    // those that are found.
    for (const auto& [id, windowCount] : kEditingAddOns) {
        for (int index = 1; index <= windowCount; ++index) {
            QWidget* window = nullptr;
            if (services.CS_findExtension(&id, index, &window) == S_OK && window)
                services.CS_closeWindow(window);
        }
    }
}

void voiceEditor::openCompareTransmission(IClientServices& services, bool entering)
{
    // Entering the compare mode sends the stored voice, leaving it sends the edited one again.
    open(services, GUID_DialogsAddOn,
         entering ? ExtensionIndex::kSendStoredVoice : ExtensionIndex::kSendEditedVoice);
}
