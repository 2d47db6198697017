/*
 * Detaches from the memory API while virtual calls still resolve to this class.
 */
#include "memapi/proxy_notifier.h"

CProxyNotifier::~CProxyNotifier()
{
    detachFromMemAPI();
}
