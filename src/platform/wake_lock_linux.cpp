#include "platform/wake_lock.h"

#ifndef Q_OS_WIN

// Desktop Linux has no one screen-saver interface every session offers (the
// freedesktop inhibit call needs D-Bus and a cookie per session manager), so
// a turn does not keep the screen awake here.
void SystemWakeLock::setHeld(bool)
{
}

#endif
