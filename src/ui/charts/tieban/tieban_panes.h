#pragma once

#include <QString>

class ChartValue;
class QWidget;

// The content of each tab pane, built from the chart's `data` map. Each fills
// the view's fixed-height pane and scrolls inside it, or shows one centred
// message when its section is empty.
QWidget *tiebanNatalPane(const ChartValue &chart, QWidget *parent);
QWidget *tiebanYearlyPane(const ChartValue &chart, QWidget *parent);
QWidget *tiebanTrigramRollPane(const ChartValue &chart, QWidget *parent);
QWidget *tiebanRelativesPane(const ChartValue &chart, QWidget *parent);
QWidget *tiebanCandidatePoolPane(const ChartValue &chart, QWidget *parent);

// The trigram roll's arithmetic line, from `bagua_gun`.
QString tiebanRollArithmetic(const ChartValue &roll);
// The note on relations that stand on two lines, from `ambiguous` of
// `liuqin`, in the server's order; empty when there are none.
QString tiebanAmbiguityNote(const ChartValue &ambiguous);
// The mark of a claim's source chain: its mark in claimSourceMarks, else its
// first character (a whole code point), "?" when it is empty.
QString tiebanClaimSourceMark(const QString &source);
// The hover hint of a marriage claim's side mark.
QString tiebanClaimSideHint(const QString &side);
