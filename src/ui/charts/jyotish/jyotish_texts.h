#pragma once

#include "ui/charts/jyotish/jyotish_chart.h"

#include <QString>

// The fixed texts of the Jyotish views. They come in a Chinese form, used
// for Simplified and Traditional Chinese alike, and an English one; the
// server's vocabulary in `dict` names everything else.

struct JyotishChatTexts
{
    QString more;
    QString lagna;
    QString nakshatra;
    QString mahadasha;
    QString antardasha;
    QString timeline;
    QString current;
    QString allVargasTitle;
    QString allVargasSubtitle;  // after the count
};
JyotishChatTexts jyotishChatTexts(bool chinese);

// The sheet's header over `count` divisional charts; the one text with a
// Traditional form.
QString vargaSheetHeader(qsizetype count, JyotishLanguage language);

struct JyotishPageTexts
{
    QString title;
    QString savTitle;
    QString savSubtitle;
    QString savLowest;
    QString savHighest;
    QString planetsTitle;
    QString housePrefix;
    QString karakasTitle;
    QString yogasTitle;
};
JyotishPageTexts jyotishPageTexts(bool chinese);

// The SAV table's label of house 1 … 12; beyond the twelfth the position.
QString savHouseLabel(qsizetype house, bool chinese);
// The label of a dignity, empty for a value that is none of the three.
QString dignityLabel(const QString &dignity, bool chinese);
// The label of a karaka code, empty for an unknown code.
QString karakaLabel(const QString &code, bool chinese);
// The label of a yoga's strength, the value itself when it is none of the three.
QString yogaLevelLabel(const QString &level, bool chinese);
