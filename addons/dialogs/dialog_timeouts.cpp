/*
 * Holds the process's one set of waits, built on first use.
 */
#include "addons/dialogs/dialog_timeouts.h"

DialogTimeouts& dialogTimeouts()
{
    static DialogTimeouts timeouts;
    return timeouts;
}
