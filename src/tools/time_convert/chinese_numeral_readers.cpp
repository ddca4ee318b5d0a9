/*
 * Reads Chinese numerals for days, months, years and counts. The day and month readers share one
 * helper for single characters, and all the readers rest on one digit lookup. Text that cannot be
 * read gives a default, while the count readers return none on overflow.
 */
#include "tools/time_convert/chinese_numeral_readers.h"

#include <QtNumeric>

namespace {

// The position of a character is its value, so the order must not change. 零 is a second form of
// zero and is handled apart.
const QString digitCharacters = QStringLiteral("〇一二三四五六七八九");

// The value of one of 〇 零 一 ... 九, or -1.
int chineseDigitValue(QChar c)
{
    if (c == QChar(u'零'))
        return 0;
    return int(digitCharacters.indexOf(c));
}

// Day and month digits: 一 ... 十; 1 when the text is none of them.
int smallNumeral(const QString &text, int fallback = 1)
{
    if (text == QStringLiteral("十"))
        return 10;
    if (text.size() == 1) {
        // Zero is refused as well as -1, since no day or month is 0. After a tens part the callers
        // pass the fallback 0, so an unreadable unit leaves the tens: 廿 with an unknown character
        // gives 20.
        const int value = chineseDigitValue(text.front());
        if (value > 0)
            return value;
    }
    return fallback;
}

}  // namespace

int parseLunarDayNumeral(const QString &text)
{
    if (text == QStringLiteral("三十") || text == QStringLiteral("卅"))
        return 30;
    if (text.startsWith(QStringLiteral("三十")) && text.size() == 3)
        return 30 + smallNumeral(text.mid(2), 0);
    if (text.startsWith(QStringLiteral("卅")) && text.size() == 2)
        return 30 + smallNumeral(text.mid(1), 0);
    if (text == QStringLiteral("二十") || text == QStringLiteral("廿"))
        return 20;
    if (text.startsWith(QStringLiteral("二十")) && text.size() == 3)
        return 20 + smallNumeral(text.mid(2), 0);
    if (text.startsWith(QStringLiteral("廿")) && text.size() == 2)
        return 20 + smallNumeral(text.mid(1), 0);
    if (text.startsWith(QStringLiteral("十")))
        return text.size() == 2 ? 10 + smallNumeral(text.mid(1), 0) : 10;
    if (text.startsWith(QStringLiteral("初")))
        return text.size() == 2 ? smallNumeral(text.mid(1)) : 1;
    return smallNumeral(text);
}

int parseLunarMonthNumeral(const QString &text)
{
    if (text == QStringLiteral("正"))
        return 1;
    if (text == QStringLiteral("冬"))
        return 11;
    if (text == QStringLiteral("腊"))
        return 12;
    if (text.size() == 2 && text.startsWith(QStringLiteral("十")))
        return 10 + smallNumeral(text.mid(1), 0);
    return smallNumeral(text);
}

int parseChineseYearDigits(const QString &text, int currentYear)
{
    // The defaults depend on the place. In a four-character year an unreadable first character
    // counts as 1 and a second as 9, which leads to 19xx; the later ones count as 0. 二〇二四 gives
    // 2000 + 0 + 20 + 4 = 2024.
    const auto digit = [&](int i, int fallback) {
        const int value = chineseDigitValue(text.at(i));
        return value < 0 ? fallback : value;
    };
    if (text.size() == 2)
        return 1900 + digit(0, 0) * 10 + digit(1, 0);
    if (text.size() == 4)
        return digit(0, 1) * 1000 + digit(1, 9) * 100 + digit(2, 0) * 10 + digit(3, 0);
    return currentYear;
}

std::optional<qint64> parseEraYearNumeral(const QString &text)
{
    if (text == QStringLiteral("十"))
        return 10;
    if (text == QStringLiteral("元"))
        return 1;
    qint64 value = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool overflow = false;
        // A leading 十 sets 10, because multiplying the starting 0 would lose it: 十五 goes 10, 15,
        // while 二十三 goes 2, 20, 23.
        if (c == QChar(u'十') && i == 0)
            value = 10;
        else if (c == QChar(u'十'))
            overflow = qMulOverflow(value, qint64(10), &value);
        else if (c == QChar(u'百'))
            overflow = qMulOverflow(value, qint64(100), &value);
        else if (const int digit = chineseDigitValue(c); digit >= 0)
            overflow = qAddOverflow(value, qint64(digit), &value);
        if (overflow)
            return std::nullopt;
    }
    return value;
}

std::optional<qint64> parseCount(const QString &text)
{
    bool isNumber = false;
    // A failed read must not send digits on to the Chinese reader, which passes over characters it
    // does not know and would turn a too long number into 0.
    const qint64 value = text.toLongLong(&isNumber);
    if (isNumber)
        return value;
    // Digits that overflow are no Chinese numeral either.
    if (!text.isEmpty() && text.front().isDigit())
        return std::nullopt;
    return parseEraYearNumeral(QString(text).replace(u'两', u'二'));
}
