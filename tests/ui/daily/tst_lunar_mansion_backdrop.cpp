// The lunar mansion backdrop: where its picture lies, the dark theme's
// duotone, what it shows for each answer of the server, and that a date
// changed during a load ends on the new date.
#include "backend_fixture.h"

#include "app/theme/app_theme.h"
#include "core/app_flavor.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/lunar_mansion_backdrop.h"
#include "ui/daily/mansion_backdrop_drawing.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {

struct Setup : BackendFixture
{
    // The base fixture is built before this member, so its backend, transport, clock and directory
    // are ready when the service takes them.
    DailySkyService service{backend, transport, clock, dir.path()};

    // A card of 300 × 600 that has loaded the mansion of `date`.
    std::unique_ptr<LunarMansionBackdrop> card(const QString &date)
    {
        // The spy is attached after construction and then runs the event loop for up to ten
        // seconds. The result of the wait is dropped, so after a timeout the card comes back as it
        // is, and the caller's own checks have to notice. A caller that must act during the load
        // has to build its card itself.
        auto made = std::make_unique<LunarMansionBackdrop>(service, date);
        made->resize(300, 600);
        QSignalSpy loaded(made.get(), &LunarMansionBackdrop::loaded);
        (void)loaded.wait(10'000);
        return made;
    }
};

// This is the HSL lightness, (max + min) / 2 on a scale of 0 to 255. The duotone's paper colour
// 0x12, 0x16, 0x1F gives (31 + 18) / 2, about 24, well below the limit of 60 used for the dark
// theme.
int lightness(const QImage &image, QPoint at)
{
    return QColor(image.pixel(at)).lightness();
}

// The mean lightness of a part of an image.
int lightness(const QImage &image, QRect area)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence the <= in
    // both loops. A rectangle at (0, 180) of 300 × 240 covers x 0 to 299 and y 180 to 419, 72000
    // pixels. The area must lie inside the image and must not be empty, or the division is by
    // zero.
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += lightness(image, QPoint(x, y));
    return int(sum / (qint64(area.width()) * area.height()));
}

// One step of difference per channel is allowed, for rounding when a colour is blended. Alpha is
// not compared.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
}

}  // namespace

class TestLunarMansionBackdrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setAppFlavor(AppFlavor::cn); }
    // The palette belongs to the whole application. A failed check leaves a test at once, before
    // its own restoring lines, so the light theme is put back here for the tests that follow.
    void cleanup() { QApplication::setPalette(lightTheme().palette()); }

    void pictureCoversTheCard_data()
    {
        QTest::addColumn<QSizeF>("card");
        QTest::addColumn<QRectF>("box");
        // A height of 600 needs a width of 400 at 2:3. Centring the 100 to spare would give x =
        // -50; the expected -42 lies 8 to the right of that.
        QTest::newRow("narrower than 2:3") << QSizeF(300, 600) << QRectF(-42, 0, 400, 600);
        // Here the width decides: 1000 across needs a height of 1500. The picture starts at the
        // top, so the 900 too many are cut off below.
        QTest::newRow("wider than 2:3") << QSizeF(1000, 600) << QRectF(0, 0, 1000, 1500);
        QTest::newRow("very narrow: the edge stops the shift") << QSizeF(200, 900) << QRectF(-188, 0, 600, 900);
        QTest::newRow("exactly 2:3") << QSizeF(400, 600) << QRectF(0, 0, 400, 600);
    }

    void pictureCoversTheCard()
    {
        QFETCH(QSizeF, card);
        QFETCH(QRectF, box);
        QCOMPARE(mansionPictureBox(card), box);
    }

    void duotoneTurnsInkLightAndPaperDark()
    {
        // Four pixels: black ink, white paper, half-transparent black and a middle grey.
        QImage source(4, 1, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgba(0, 0, 0, 255));
        source.setPixel(1, 0, qRgba(255, 255, 255, 255));
        source.setPixel(2, 0, qRgba(0, 0, 0, 128));
        source.setPixel(3, 0, qRgba(128, 128, 128, 255));
        const QImage out = mansionDuotone(source);
        QCOMPARE(QColor::fromRgba(out.pixel(0, 0)), QColor(0xE8, 0xDC, 0xC8));
        QCOMPARE(QColor::fromRgba(out.pixel(1, 0)), QColor(0x12, 0x16, 0x1F));
        QCOMPARE(qAlpha(out.pixel(2, 0)), 128);
        // The colour must not be premultiplied: with an alpha of 128 the red would otherwise read
        // about 116 instead of 232.
        QCOMPARE(qRed(out.pixel(2, 0)), 0xE8);
        // Y = 128: each channel halfway, rounded.
        QCOMPARE(QColor::fromRgba(out.pixel(3, 0)), QColor(125, 121, 115));

        // RGB32 has no alpha channel, so this covers the input a plain JPEG would give.
        QImage opaque(1, 1, QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QCOMPARE(QColor(mansionDuotone(opaque).pixel(0, 0)), QColor(0xE8, 0xDC, 0xC8));
    }

    void showsTheMansionOfTheDayInEitherTheme()
    {
        Setup s;
        addDailySkyRoutes(s.server);
        auto card = s.card(QStringLiteral("2026-12-31"));
        QVERIFY(card->dayInfo());
        QVERIFY(!card->dayInfo()->name.isEmpty());
        QVERIFY(card->pictureFile());
        const QFileInfo file(*card->pictureFile());
        QCOMPARE(file.fileName(), card->dayInfo()->name + QStringLiteral(".jpg"));
        // The key joins the file's modification time in milliseconds and its size, so a picture
        // replaced under the same name gets a new key when either differs.
        QCOMPARE(card->pictureKey(), QStringLiteral("%1-%2")
                                         .arg(file.lastModified().toMSecsSinceEpoch())
                                         .arg(file.size()));
        // Counted after the load, so that the check below proves that a change of theme recolours
        // the picture already there without asking the server again.
        const size_t asked = s.server.requestCount();

        // The picture's paper over the middle of the card: light, and dark
        // in the dark theme.
        const QRect middle(0, 180, 300, 240);
        const QImage light = card->grab().toImage();
        QVERIFY(lightness(light, middle) > 200);
        QApplication::setPalette(darkTheme().palette());
        QCoreApplication::processEvents();
        const QImage dark = card->grab().toImage();
        QVERIFY(lightness(dark, middle) < 60);
        QCOMPARE(s.server.requestCount(), asked);
        QApplication::setPalette(lightTheme().palette());
        QCoreApplication::processEvents();
        // Back in the light theme the card must match pixel for pixel, which fails if the dark
        // version was written over the picture it was made from.
        QCOMPARE(card->grab().toImage(), light);

        // The label: the caption's column and the name's, each written
        // downwards, inside a box 15 from the top-left corner.
        const QColor labelBox = QColor(light.pixel(15 + 3, 15 + 8 + 40));
        QVERIFY(labelBox.lightness() > lightness(light, QPoint(8, 8 + 40)));
    }

    void withoutPictureOrMansionTheCardStaysPlain_data()
    {
        QTest::addColumn<Json>("versions");
        QTest::addColumn<int>("dayStatus");
        QTest::addColumn<bool>("labelled");
        // The day's mansion is 角, but the version list offers a picture for 亢 alone. In the second
        // row the picture is offered, but the day's answer is a 500, so there is no mansion to
        // show it for.
        QTest::newRow("no picture offered: label only") << Json{{"亢", "1"}} << 200 << true;
        QTest::newRow("no mansion: background only") << Json{{"角", "1"}} << 500 << false;
    }

    void withoutPictureOrMansionTheCardStaysPlain()
    {
        QFETCH(Json, versions);
        QFETCH(int, dayStatus);
        QFETCH(bool, labelled);
        Setup s;
        addDailySkyRoutes(s.server);
        s.server.routeJson("GET", "/api/v1/xingxiu/version", versions);
        s.server.routeJson("GET", "/api/v1/xingxiu/today", {{"name", "角"}}, dayStatus);
        auto card = s.card(QStringLiteral("2026-12-31"));
        QCOMPARE(card->dayInfo().has_value(), labelled);
        QVERIFY(!card->pictureFile());
        // The path ends in 角 as percent-encoded UTF-8. In both rows no image may even be asked
        // for.
        QVERIFY(s.server.requestsTo("/api/v1/xingxiu/image/%E8%A7%92").empty());
        // Away from the label the card is its own background, veiled by itself.
        const QImage shown = card->grab().toImage();
        QVERIFY(near(shown.pixel(150, 300), mansionPalette(false).background));
        // (20, 30) lies inside the label's box, which starts at (15, 15), so a colour other than
        // the background means that the box was drawn.
        const bool boxDrawn = !near(shown.pixel(20, 30), mansionPalette(false).background);
        QCOMPARE(boxDrawn, labelled);
    }

    void aDateChangedDuringALoadEndsOnTheNewDay()
    {
        Setup s;
        addDailySkyRoutes(s.server);
        s.server.route("GET", "/api/v1/xingxiu/today", [](const RecordedRequest &request) {
            // The first day's answer comes last.
            const bool first = request.queryValue("date") == "2026-12-31";
            FixtureResponse answer = FixtureResponse::json({{"name", first ? "角" : "亢"}});
            answer.delayMs = first ? 400 : 0;
            return answer;
        });
        // Built directly, as Setup's card() would wait for the first load to end, and the date has
        // to change while it is still running.
        LunarMansionBackdrop card(s.service, QStringLiteral("2026-12-31"));
        QSignalSpy loaded(&card, &LunarMansionBackdrop::loaded);
        card.setDate(QStringLiteral("2027-01-01"));
        QVERIFY(!card.dayInfo() && !card.pictureFile());
        QVERIFY(loaded.wait(10'000));
        // The first day's answer is held back for 400 ms. Waiting 600 more lets it arrive, and it
        // must neither emit a second `loaded` nor replace the new day.
        QTest::qWait(600);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(card.date(), QStringLiteral("2027-01-01"));
        QCOMPARE(card.dayInfo()->name, QStringLiteral("亢"));
        QCOMPARE(QFileInfo(*card.pictureFile()).fileName(), QStringLiteral("亢.jpg"));
        QVERIFY(s.server.requestsTo("/api/v1/xingxiu/image/%E8%A7%92").empty());
    }
};

// The moc file is included below because the class with Q_OBJECT is defined in this source file,
// not in a header.
QTEST_MAIN(TestLunarMansionBackdrop)
#include "tst_lunar_mansion_backdrop.moc"
