/*
 * Compares the decoder in utf8 with Qt's own: the valid sequences beyond ASCII, chosen malformed
 * ones and a hundred thousand random mixes must come out as QString::fromUtf8 gives them.
 * sequenceLength reads one sequence at the start of a range and returns its byte count, or 0 if it
 * is malformed. append adds the decoded bytes to a text that already has content.
 */
#include "core/utf8.h"

#include <QTest>

#include <random>

namespace {

QByteArray encoded(char32_t code)
{
    return QString::fromUcs4(&code, 1).toUtf8();
}

QString appended(const QByteArray &bytes)
{
    // Starts with a character already in place, to show that append adds to the text and drops a
    // byte order mark by its place in the bytes, not in the text. The character is one UTF-16
    // unit, so sliced(1) takes off just that.
    QString text = QStringLiteral("前");
    utf8::append(text, std::string_view(bytes.constData(), size_t(bytes.size())));
    return text.sliced(1);
}

int lengthOf(const QByteArray &bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes.constData());
    return utf8::sequenceLength(at, at + bytes.size());
}

}  // namespace

class TestUtf8 : public QObject
{
    Q_OBJECT
private slots:
    // Every character beyond ASCII is one sequence of its encoded length,
    // and decodes to itself, alone and amid other text.
    void everyCharacterReadsWhole()
    {
        for (char32_t code = 0x80; code <= 0x10FFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            const QByteArray bytes = encoded(code);
            if (lengthOf(bytes) != bytes.size())
                QFAIL(qPrintable(QStringLiteral("U+%1 not read whole").arg(uint(code), 4, 16)));
            // The leading a keeps U+FEFF from standing first, where it would be dropped as a byte
            // order mark.
            if (appended("a" + bytes + "b") != QString::fromUtf8("a" + bytes + "b"))
                QFAIL(qPrintable(QStringLiteral("U+%1 decoded wrongly").arg(uint(code), 4, 16)));
        }
    }

    void malformedSequencesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        QTest::newRow("lone continuation") << QByteArray("\x80");
        // The three overlong forms all spell U+002F, the slash, whose one valid form is the single
        // byte 2F.
        QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF");
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF");
        QTest::newRow("overlong four bytes") << QByteArray("\xF0\x80\x80\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80");
        QTest::newRow("cut off") << QByteArray("\xE4\xB8");
        QTest::newRow("second byte not a continuation") << QByteArray("\xE4\x41\xAD");
        QTest::newRow("third byte not a continuation") << QByteArray("\xE4\xB8\x41");
        QTest::newRow("invalid lead") << QByteArray("\xFF\x80\x80\x80");
    }

    void malformedSequencesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(lengthOf(bytes), 0);
        QCOMPARE(appended(bytes), QString::fromUtf8(bytes));
    }

    // Whatever the bytes, appending gives what QString::fromUtf8 gives,
    // a leading byte order mark (which it drops) included.
    void anyBytesDecodeAsTheLibraryDecodes()
    {
        const char *const pieces[] = {"a", "\xEF\xBB\xBF", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xC3\xA9", "\xE4\xB8",
                                      "\xFF", "\x80", "\xED\xA0\x80", "\xC0\xAF", "\"", "\xF4\x90\x80\x80", "\x00"};
        // A fixed seed gives the same mixes in each run, so a failure can be repeated.
        std::mt19937 random(7);
        for (int n = 0; n < 100000; ++n) {
            QByteArray bytes;
            // Takes 0 to 7 pieces, so empty input comes up too. Pieces can also combine: E4 B8
            // followed by 80 is the valid character U+4E00.
            for (int i = int(random() % 8); i > 0; --i) {
                const char *const piece = pieces[random() % std::size(pieces)];
                // The last piece is a single zero byte, for which strlen would give 0.
                bytes.append(piece, *piece ? qsizetype(std::strlen(piece)) : 1);
            }
            if (appended(bytes) != QString::fromUtf8(bytes))
                QFAIL(bytes.toHex(' ').constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
