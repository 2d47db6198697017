/*
 * Registers the notifier for each part of the run and remembers the keys, so that disconnecting
 * undoes what connecting did.
 */
#include "memapi/simple_notifier_range.h"

CSimpleNotifierRange::CSimpleNotifierRange(QObject* parent, const char* name, int channelCount)
    : CSimpleNotifier(parent, name)
    , m_channelCount(channelCount)
{}

CSimpleNotifierRange::~CSimpleNotifierRange()
{
    detachFromMemAPI();
}

void CSimpleNotifierRange::connectMemAPI()
{
    IMemAPI* const api = readyMemAPI();
    if (!api)
        return;

    const TMemSilentHelper silent(silentCounter());
    for (int remaining = m_channelCount; remaining > 0; --remaining) {
        // Runs downwards: with `c` 4 and a count of 3 it registers 6, 5 and 4. A count of 0
        // registers nothing.
        m_registeredKeys.push_back(observerKey(a, b, c + remaining - 1));
        api->MAPI_registerObserver(this, m_registeredKeys.back(), nullptr);
    }
}

void CSimpleNotifierRange::disconnectMemAPI()
{
    if (IMemAPI* api = memAPI()) {
        const TMemSilentHelper silent(silentCounter());
        // Uses the stored keys, because the address or the count may have changed since they were
        // registered.
        for (const unsigned key : m_registeredKeys)
            api->MAPI_unregisterObserver(this, key);
    }
    m_registeredKeys.clear();
    setConnected(false);
}
