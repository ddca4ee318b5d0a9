#pragma once

// Local-time conversions without a look at the system's zone file each
// time. While TZ is unset, the GNU C library checks /etc/localtime on every
// conversion to local time, one file-system call for every time read from
// the store or shown; TZ naming that same file keeps the zone and drops the
// calls. A change of the system's zone then takes effect at the next start.
// Elsewhere (another C library, TZ already set, even empty) nothing
// changes. Called before any time is converted and before any other thread
// starts: the environment's list of variables is replaced, with TZ first.
void pinLocalTimeZone();
