/*
 * Tests choosing a region on three dependent wheels, from shortened names and starting positions
 * to the single report on confirming, and the birth place field built on top of that sheet. Tests
 * of the sheet use the small list below, where each index can be checked by eye; matching and
 * field tests use the shipped list. All sheets open on one shared window and add their reports to
 * one shared list, so openSheet() empties that list first, and tests that look a sheet up by type
 * must not find an earlier one.
 */
#include "app/texts/app_localizations_delegate.h"
#include "core/app_flavor.h"
#include "tools/region_data.h"
#include "ui/profile/birth_place_field.h"
#include "ui/profile/region_lists.h"
#include "ui/profile/region_picker_sheet.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Two provinces: a city with a county lacking its latitude, and a city
// without counties.
const Json kRegions = Json::parse(R"([
  {"province": "北京市", "cities": [
    {"city": "北京市", "longitude": 116.4, "latitude": 39.9, "counties": [
      {"county": "东城区", "longitude": 116.42, "latitude": 39.93},
      {"county": "西城区", "longitude": 116.37}]}]},
  {"province": "广西壮族自治区", "cities": [
    {"city": "南宁市", "longitude": 108.3, "latitude": 22.8, "counties": [
      {"county": "兴宁区", "longitude": 108.4, "latitude": 22.9},
      {"county": "青秀区", "longitude": 108.5, "latitude": 22.7}]},
    {"city": "桂林市", "longitude": 110.3, "latitude": 25.3}]}
])");

using Names = std::optional<QString>;

}  // namespace

class TestRegionPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppLocalizations> texts = resolveAppLocalizations(AppLocale(QStringLiteral("zh")));
    // Shared by all tests in the class, so whatever a test puts on it stays there until it is
    // closed or deleted.
    QWidget window;
    QList<RegionPick> picks;

    // Empties `picks` before opening, so a test counts the reports of its own sheet alone. With
    // empty `initial` names the wheels start at zero.
    RegionPickerSheet *openSheet(const RegionNames &initial, const Json &regions = kRegions)
    {
        picks.clear();
        return RegionPickerSheet::open(&window, *texts, regions, initial,
                                       [this](const RegionPick &pick) { picks << pick; });
    }
    static QList<int> indexes(RegionPickerSheet *sheet)
    {
        return {sheet->wheel(0)->index(), sheet->wheel(1)->index(), sheet->wheel(2)->index()};
    }

private slots:
    void initTestCase()
    {
        // Set once, before a test opens anything that might depend on it.
        setAppFlavor(AppFlavor::cn);
        window.resize(480, 800);
        window.show();
    }

    void wheelItemsShowShortNames_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("shown");
        QTest::newRow("autonomous region") << "内蒙古自治区" << "内蒙古";
        // The longer ending has to go as a whole: dropping just 自治区 would leave 广西壮族.
        QTest::newRow("zhuang") << "广西壮族自治区" << "广西";
        QTest::newRow("hui") << "宁夏回族自治区" << "宁夏";
        // Here just 自治区 is dropped and the rest of the name stays, unlike in the two rows above.
        QTest::newRow("uyghur stays") << "新疆维吾尔自治区" << "新疆维吾尔";
        QTest::newRow("tibet") << "西藏自治区" << "西藏";
        QTest::newRow("province") << "浙江省" << "浙江";
        QTest::newRow("city") << "石家庄市" << "石家庄";
        // 市 is dropped at the end of a name, not at its start, and the closing 区 stays as well.
        QTest::newRow("city inside a district name") << "市中区" << "市中区";
    }
    void wheelItemsShowShortNames()
    {
        QFETCH(QString, full);
        QFETCH(QString, shown);
        QCOMPARE(shortRegionName(full), shown);
    }

    void theWheelsStartAtTheInitialNames_data()
    {
        QTest::addColumn<Names>("province");
        QTest::addColumn<Names>("city");
        QTest::addColumn<Names>("county");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("none") << Names() << Names() << Names() << QList<int>{0, 0, 0};
        QTest::newRow("all three") << Names("广西壮族自治区") << Names("南宁市") << Names("青秀区") << QList<int>{1, 0, 1};
        // The unknown city falls back to the first one, 南宁市, and the county is still looked up
        // there: 青秀区 is its second, hence 1.
        QTest::newRow("unknown city") << Names("广西壮族自治区") << Names("柳州市") << Names("青秀区")
                                      << QList<int>{1, 0, 1};
        // The province falls back to 北京市, which has no 南宁市, so the city wheel falls back to its
        // first entry too.
        QTest::newRow("unknown province") << Names("浙江省") << Names("南宁市") << Names() << QList<int>{0, 0, 0};
    }
    void theWheelsStartAtTheInitialNames()
    {
        QFETCH(Names, province);
        QFETCH(Names, city);
        QFETCH(Names, county);
        QFETCH(QList<int>, expected);
        QPointer<RegionPickerSheet> sheet = openSheet({province, city, county});
        QCOMPARE(indexes(sheet), expected);
        sheet->close();
        // The sheet is deleted some time after close(); waiting for it keeps one row's sheet from
        // lasting into the next.
        QTRY_VERIFY(!sheet);
    }

    void turningAWheelResetsTheOnesAfterIt()
    {
        RegionPickerSheet *sheet = openSheet({Names("广西壮族自治区"), Names("南宁市"), Names("青秀区")});
        // Moves from 南宁市 to 桂林市. The county index 1 belonged to the old city, so it must return to
        // 0.
        sheet->wheel(1)->turnTo(1);
        QCOMPARE(indexes(sheet), (QList<int>{1, 1, 0}));
        sheet->wheel(1)->turnTo(0);
        // Puts the county wheel off zero again; otherwise the reset caused by turning the province
        // would not show.
        sheet->wheel(2)->turnTo(1);
        sheet->wheel(0)->turnTo(0);
        QCOMPARE(indexes(sheet), (QList<int>{0, 0, 0}));
        // Keys turn the focused wheel by one.
        sheet->wheel(2)->setFocus();
        // The first city of 北京市 has two counties, so there is room to move from 0 to 1.
        QTest::keyClick(sheet->wheel(2), Qt::Key_Down);
        QCOMPARE(sheet->wheel(2)->index(), 1);
        sheet->close();
    }

    void confirmReportsFullNamesAndOnePoint_data()
    {
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<QString>("names");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("latitude");
        QTest::newRow("county with its point") << QList<int>{1, 0, 1} << "广西壮族自治区|南宁市|青秀区" << 108.5 << 22.7;
        // 西城区 has a longitude of 116.37 but no latitude. The city's 116.4 and 39.9 are taken
        // together, because mixing the two would give a point that belongs to neither.
        QTest::newRow("county lacking a latitude takes the city's pair")
            << QList<int>{0, 0, 1} << "北京市|北京市|西城区" << 116.4 << 39.9;
        // The closing bar stands for the missing county.
        QTest::newRow("city without counties") << QList<int>{1, 1, 0} << "广西壮族自治区|桂林市|" << 110.3 << 25.3;
    }
    void confirmReportsFullNamesAndOnePoint()
    {
        QFETCH(QList<int>, turns);
        QFETCH(QString, names);
        QFETCH(double, longitude);
        QFETCH(double, latitude);
        QPointer<RegionPickerSheet> sheet = openSheet({});
        // Goes from province to county, since each turn resets the wheels to its right and the
        // other order would lose the earlier turns.
        for (int column = 0; column < 3; ++column)
            sheet->wheel(column)->turnTo(turns[column]);
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("confirmButton")), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(picks.size(), 1);
        const RegionPick &pick = picks[0];
        QCOMPARE(QStringList({pick.province, pick.city.value_or(QString()), pick.county.value_or(QString())})
                     .join(QLatin1Char('|')),
                 names);
        // The joined text cannot tell a missing county from an empty one, so this checks that it
        // is really absent.
        QCOMPARE(pick.county.has_value(), !names.endsWith(QLatin1Char('|')));
        QCOMPARE(pick.longitude, std::optional<double>(longitude));
        QCOMPARE(pick.latitude, std::optional<double>(latitude));
    }

    void everyOtherWayOutReportsNothing()
    {
        // The ways are the cancel button, the Escape key and a click near the top left corner of
        // the sheet.
        for (int way = 0; way < 3; ++way) {
            QPointer<RegionPickerSheet> sheet = openSheet({});
            // Makes a choice first, so there would be something to report if leaving counted as
            // confirming.
            sheet->wheel(0)->turnTo(1);
            if (way == 0)
                QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(sheet->wheel(0), Qt::Key_Escape);
            else
                QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
            // Waits until the sheet is gone before checking, so a report made while it closes
            // would be noticed too.
            QTRY_VERIFY(!sheet);
            QVERIFY(picks.isEmpty());
        }
    }

    void placeTextsAreMatchedOnTheShippedList_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("matched");
        QTest::newRow("full names") << "浙江省杭州市西湖区" << "浙江省|杭州市|西湖区";
        QTest::newRow("without suffixes") << "浙江杭州" << "浙江省|杭州市|";
        // The wheels shorten this province to 广西, but the matcher does not find a place written
        // that way.
        QTest::newRow("autonomous region named short") << "广西南宁" << "";
        QTest::newRow("abroad") << "东京都新宿区" << "";
    }
    void placeTextsAreMatchedOnTheShippedList()
    {
        QFETCH(QString, place);
        QFETCH(QString, matched);
        // Uses the shipped list and not kRegions, so a change of names in that list can change
        // these results.
        const std::optional<PlaceNames> match = matchPlaceName(loadRegionData(), place);
        const QString found =
            match ? QStringList({match->province, match->city, match->county.value_or(QString())}).join(QLatin1Char('|'))
                  : QString();
        QCOMPARE(found, matched);
    }

    void theFieldPreselectsThenReportsEachPickAndClear()
    {
        // Declared before the field, whose callback holds a reference to it.
        QList<PickedPlace> reports;
        auto *field = new BirthPlaceField(*texts, QStringLiteral("浙江省杭州市西湖区"),
                                          [&reports](const PickedPlace &place) { reports << place; }, &window);
        field->show();
        // Loading must not finish inside the constructor or show(), so users of the field have to
        // wait for it.
        QVERIFY(!field->isLoaded());
        QTRY_VERIFY(field->isLoaded());
        QCOMPARE(field->shownText(), QStringLiteral("浙江省 / 杭州市 / 西湖区"));
        // Recognising the stored place is not a choice by the user, so it must not be reported.
        QVERIFY(reports.isEmpty());

        field->openPicker();
        auto *sheet = window.findChild<RegionPickerSheet *>();
        // These are the positions of 浙江省, 杭州市 and 西湖区 in the shipped list; they move if entries
        // are added before them.
        QCOMPARE(indexes(sheet), (QList<int>{10, 0, 4}));
        sheet->confirm();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].place, Names("浙江省杭州市西湖区"));
        QCOMPARE(reports[0].longitude, std::optional<double>(120.130194));
        QCOMPARE(reports[0].latitude, std::optional<double>(30.259463));
        QCOMPARE(reports[0].timeZone, QStringLiteral("Asia/Shanghai"));

        QTest::mouseClick(field->findChild<QWidget *>(QStringLiteral("clearPlace")), Qt::LeftButton);
        QCOMPARE(reports.size(), 2);
        // Clearing is reported like a pick, with the place and both coordinates empty, while the
        // time zone keeps its value.
        QVERIFY(!reports[1].place && !reports[1].longitude && !reports[1].latitude);
        QCOMPARE(reports[1].timeZone, QStringLiteral("Asia/Shanghai"));
        QCOMPARE(field->shownText(), QStringLiteral("选择出生地点"));

        // The confirmed sheet lives on for a moment. Without this wait findChild() could return it
        // instead of the new one.
        QTRY_VERIFY(!window.findChild<RegionPickerSheet *>());
        field->openPicker();
        sheet = window.findChild<RegionPickerSheet *>();
        // The cleared place must not be remembered as a starting point.
        QCOMPARE(indexes(sheet), (QList<int>{0, 0, 0}));
        sheet->close();
        // The window outlives this test, so the field is removed by hand, before `reports` goes
        // out of scope.
        delete field;
    }

    void aPlaceOutsideTheListShowsTheHintAndReportsNothing()
    {
        QList<PickedPlace> reports;
        // The field is on the stack although it has a parent: it is destroyed at the end of the
        // test, before the window, and Qt then takes it off the parent's list.
        BirthPlaceField field(*texts, QStringLiteral("广西南宁"), [&reports](const PickedPlace &place) { reports << place; },
                              &window);
        QTRY_VERIFY(field.isLoaded());
        QCOMPARE(field.shownText(), QStringLiteral("选择出生地点"));
        QVERIFY(reports.isEmpty());
    }
};

QTEST_MAIN(TestRegionPicker)
#include "tst_region_picker.moc"
