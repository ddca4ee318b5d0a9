#pragma once

#include "ui/daily/daily_fortune_report.h"

#include <QString>

// "★" repeated `score` times, then "☆" up to five. At most ten filled and
// five hollow stars are drawn, so an absurd score from the server cannot
// flood the screen.
QString scoreStars(int score);

// The text itself when it has at most `n` UTF-16 units; else its first
// n − 1 units (one fewer rather than half a surrogate pair) and "…".
QString truncateWithEllipsis(const QString &text, qsizetype n);

// "宜：…" with the first one or two non-empty items, cut to fit one line;
// empty when there is none.
QString adviceLine(const QString &label, const QList<FortuneAdviceItem> &entries);

// The fortune card's text: the dos and don'ts, else the first sentence of
// the advice or the overview, else a fixed line.
QString fortuneCardSubtitle(const DailyFortuneReport &report);

// What the fortune page's chat button asks the assistant.
QString buildFortunePrompt(const DailyFortuneReport &report);
