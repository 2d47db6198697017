/*
 * Each action finds where the edit buffer's voice came from and asks the device to play from that
 * bank and voice.
 */
#include "addons/dialogs/transmit_actions.h"

#include "addons/dialogs/support.h"

bool MonitorEditVoiceAction::transmit(IMemAPI* api)
{
    IKestraVoiceData* const voices = voiceDataOf(api);
    if (!voices)
        return false;
    const EditBufferVoice source(*voices);
    // A voice from elsewhere has no stored place to name, so nothing is sent.
    if (!source.fromElsewhere)
        voices->monitorEditBuffVoice(source.bank, source.voice);
    return !source.fromElsewhere;
}

bool MonitorVoiceAction::transmit(IMemAPI* api)
{
    IKestraVoiceData* const voices = voiceDataOf(api);
    if (!voices)
        return false;
    const EditBufferVoice source(*voices);
    voices->monitorVoice(source.bank, source.voice);
    return true;
}
