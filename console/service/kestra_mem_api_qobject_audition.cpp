// Letting the instrument play a voice that it does not hold.

#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"

void KestraIMemAPIQObject::monitorVoice(short bank, short voice)
{
    startAudition([&] { memory().monitorVoice(bank, voice, this); });
}

void KestraIMemAPIQObject::monitorImportVoice(ImportHandle import, short bank, short voice)
{
    if (import)
        startAudition([&] { memory().monitorImportVoice(*import, bank, voice, this); });
}

void KestraIMemAPIQObject::monitorEditBuffVoice(short bank, short)
{
    if (memory().voiceMap().editBufferSource().origin == CPrmCtrl::EditBufferSource::Origin::StoredVoice)
        startAudition([&] { memory().monitorEditBuffVoice(this, bank); });
}
