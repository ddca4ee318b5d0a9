#pragma once

#include <QString>

// A token count in short form: 999, "1.5K", "2.0M". A count that would round
// to "1000.0K" is written "1.0M".
QString formatTokenCount(qint64 count);
