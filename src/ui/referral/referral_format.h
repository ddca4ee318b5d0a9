#pragma once

#include <QString>

// Money of the referral programme, whole cents shown as "$12.34".
QString formatCents(qint64 cents);
// A count in short form: "999", "12K", "1.5M"; halves round away from zero.
QString formatCompactCount(qint64 n);
