#pragma once

#include <QtGlobal>

// Keeps the screen from dimming or locking while it is held.
class WakeLock
{
public:
    virtual ~WakeLock() = default;
    virtual void setHeld(bool held) = 0;
};

// The operating system's screen wake lock.
class SystemWakeLock final : public WakeLock
{
public:
    void setHeld(bool held) override;
};
