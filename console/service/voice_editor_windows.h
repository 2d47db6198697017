#pragma once

class IClientServices;

/// [GUI thread] The windows in which a single voice is edited. They belong to add-ons that this editor does
/// not bring; where those are absent, nothing happens.
namespace voiceEditor {

void openMainWindow(IClientServices& services);
void closeAllWindows(IClientServices& services);

/// The dialog that sends the instrument the voice to be heard on entering or leaving the compare mode.
void openCompareTransmission(IClientServices& services, bool entering);

} // namespace voiceEditor
