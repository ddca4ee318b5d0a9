#pragma once

#include "core/json.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class AppLocale;
class QObject;

// The language a Jyotish view writes its names in.
enum class JyotishLanguage { traditionalChinese, chinese, english };

// Traditional Chinese for language zh with script Hant or region TW, HK or
// MO; Chinese for every other language beginning with zh; English otherwise
// (Japanese and Korean included).
JyotishLanguage jyotishLanguage(const AppLocale &locale);
// The language of the text set that `context` shows.
JyotishLanguage jyotishLanguageOf(const QObject *context);
inline bool isChinese(JyotishLanguage language) { return language != JyotishLanguage::english; }

// One vocabulary of the chart's `dict` in its three languages.
struct JyotishNameMaps
{
    QHash<QString, QString> zh;
    QHash<QString, QString> zhHant;
    QHash<QString, QString> en;
};

// The name of `key`: Traditional falls back to Simplified, Chinese to
// English, and English to the key itself.
QString jyotishName(const JyotishNameMaps &maps, const QString &key, JyotishLanguage language);

struct JyotishSignLists
{
    std::optional<QStringList> zh;
    std::optional<QStringList> zhHant;
    std::optional<QStringList> en;
};

// The sign list of the language, taken whole with the same fallbacks as
// names; empty when none is given.
QStringList jyotishSignNames(const JyotishSignLists &lists, JyotishLanguage language);
// Entry `index` of the list, else the index as a number.
QString jyotishSignName(const QStringList &names, qint64 index);

// The division number of a varga key: n for "Dn" with n above 0 except
// "D1"; none for "D1", "D0" and every other key.
std::optional<int> vargaDivision(const QString &key);

// The whole degrees completed inside a sign, 0 to 29: 29.7 is 29, 30 is 0
// of the next sign, −1 is 29 of the sign before.
int wholeDegree(double degrees);

// The key, the degree (nothing when it has none) and "R" when retrograde:
// "Su18R".
QString planetToken(const QString &key, std::optional<int> degree, bool retrograde);

struct JyotishPlanet
{
    QString key;
    double degree = 0;
    bool retrograde = false;
    std::optional<qint64> sign;
    std::optional<QString> house;
    QString dignity;
};

struct JyotishVarga
{
    QString key;
    std::optional<qint64> asc;
    // The planets of `p` in the server's order with their sign index; a value
    // that is no number places its planet nowhere and is left out.
    QList<QPair<QString, qint64>> signs;
    // The planets of `pd` in order, none where the value is no number.
    QList<QPair<QString, std::optional<double>>> degrees;
};

struct JyotishPeriod
{
    QString lord;
    double years = 0;
    QString start;
    QString end;
};

struct JyotishDasha
{
    QList<JyotishPeriod> timeline;
    QString mahaLord;
    QString antarLord;
};

struct JyotishKaraka
{
    QString code;
    QString planet;
};

struct JyotishYoga
{
    QString name;
    QString english;
    QString level;
};

struct JyotishDictionary
{
    JyotishSignLists signs;
    JyotishNameMaps planets;
    JyotishNameMaps vargas;
    std::optional<QStringList> vargaKeys;
};

// The Jyotish chart object read for drawing; every key is optional and reads
// as its default, whatever kind the object holds there.
struct JyotishChart
{
    bool empty = true;  // the object has no keys at all
    QList<JyotishPlanet> planets;
    QList<JyotishVarga> vargas;  // in the server's order
    qint64 asc = 0;
    std::optional<double> ascDegree;
    JyotishDasha dasha;
    std::optional<QString> nakshatra;
    QString pada;
    QList<std::optional<qint64>> sav;  // none where an entry is no number
    QList<JyotishKaraka> karakas;
    QList<JyotishYoga> yogas;
    JyotishDictionary dict;

    const JyotishVarga *varga(const QString &key) const;
    const JyotishPlanet *planet(const QString &key) const;
};

JyotishChart readJyotishChart(const Json &data);

// The keys of `vargas` of the form "D" and digits, by their number.
QStringList jyotishDKeys(const JyotishChart &chart);

// Where a planet's degree comes from when the varga has `pd`: the chat takes
// `pd` alone once it holds anything, the all-vargas page falls back to the
// computed degree planet by planet.
enum class DegreeSource { vargaDegreesOnly, perPlanet };

// The degree written after a planet in `varga` (key `vargaKey`, entry
// possibly missing): its `pd` value, else the natal degree scaled by the
// division number.
std::optional<int> jyotishDegree(const JyotishChart &chart, const QString &vargaKey, const QString &planet,
                                 DegreeSource source);
QString jyotishToken(const JyotishChart &chart, const QString &vargaKey, const QString &planet, DegreeSource source);

// The one timeline entry marked current: among the entries of the current
// mahadasha's lord, the one whose start and end (ISO dates) hold `today`,
// else the first of them; -1 when no entry has that lord.
qsizetype currentPeriodIndex(const JyotishDasha &dasha, const QDate &today);

// The share of the bar of each period: y / T × 1000 rounded, at least 1;
// all 1 when no period has a length.
QList<int> timelineFlex(const QList<JyotishPeriod> &timeline);
// Whether a period is long enough to carry its lord's key (8 years).
bool timelineLabelled(const JyotishPeriod &period);
