/*
 * Requests or releases the display and system requirement for the calling thread, so holding and
 * releasing belong on the same thread.
 */
#include "platform/wake_lock.h"

#ifdef Q_OS_WIN

#include <windows.h>

void SystemWakeLock::setHeld(bool held)
{
    // ES_CONTINUOUS alone clears the requirements set earlier.
    SetThreadExecutionState(held ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
}

#endif
