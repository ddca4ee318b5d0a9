/*
 * Checks the lookup of Chinese place names at two levels: LocationLookupTool with the real region
 * asset, and lookupPlace with the small list kRegions. Names are normalised and then tried by one
 * matcher after another, and the first hit decides both the place and its match_type. The order of
 * the matchers and of the data is therefore part of the expected result. The fuzzy step runs last
 * and can be switched off.
 */
#include "tools/location_lookup.h"
#include "tools/region_data.h"

#include <QTest>

namespace {

QString str(const Json &value)
{
    // Anything that is not text becomes an empty string, so an absent county can be compared with
    // \"\".
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

ToolResult lookup(const Json &arguments)
{
    LocationLookupTool tool;
    std::optional<ToolResult> result;
    // The callback writes to a local variable, so the tool has to answer before execute returns.
    // If it does not, the failure in the next statement stands in for the answer.
    tool.execute(arguments, nullptr, [&](ToolResult r) { result = std::move(r); });
    return result.value_or(ToolResult::failure("no result", {}));
}

// A small list in the asset's shape, for the rules the real one cannot show.
const Json kRegions = Json::parse(R"([
  {"province": "山东省", "cities": [
    {"city": "济南市", "longitude": 117.0, "latitude": 36.6, "zipCode": "250000", "counties": [
      {"county": "市中区", "longitude": 116.99, "latitude": 36.65},
      {"county": "历下区", "longitude": 117.07, "latitude": 36.66, "zipCode": "250014"}]},
    {"city": "无点市", "counties": [{"county": "坏点县", "longitude": "117", "latitude": 36}]}]},
  {"province": "广东省", "cities": [
    {"city": "中山市", "longitude": 113.39, "latitude": 22.52},
    {"city": "广州市", "longitude": 113.26, "latitude": 23.13, "counties": [
      {"county": "市中区", "longitude": 113.2, "latitude": 23.1}]}]}
])");

}  // namespace

class TestLocationLookup : public QObject
{
    Q_OBJECT

private slots:
    void namesAreNormalisedAndCutIntoPieces()
    {
        // The suffixes 省, 市 and 区 go, and so do the ordinary and the full-width space.
        QCOMPARE(normalizePlaceName(QStringLiteral("浙江省 杭州市　西湖区")), QStringLiteral("浙江杭州西湖"));
        // The pieces are all runs of at least two characters, ordered by start and then by length;
        // four characters give 3 + 2 + 1 = 6.
        QCOMPARE(placeNameGrams(QStringLiteral("杭州西湖")),
                 QStringList({"杭州", "杭州西", "杭州西湖", "州西", "州西湖", "西湖"}));
    }

    void theRealAssetResolvesByMatcherOrder_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("fuzzy");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("county");
        QTest::newRow("北京市") << "北京市" << true << "exact" << "北京市" << "北京市" << "";
        // With and without its suffix the name normalises to the same text, so both spellings
        // count as exact.
        QTest::newRow("北京") << "北京" << true << "exact" << "北京市" << "北京市" << "";
        QTest::newRow("浙江省杭州市西湖区") << "浙江省杭州市西湖区" << true << "exact" << "浙江省" << "杭州市" << "西湖区";
        QTest::newRow("西湖区") << "西湖区" << true << "exact" << "浙江省" << "杭州市" << "西湖区";
        // Province plus first city contains the input before the province matcher runs.
        QTest::newRow("浙江") << "浙江" << true << "province_city" << "浙江省" << "杭州市" << "";
        // The input contains the city's name, so the city matcher finds it before any fuzzy step.
        QTest::newRow("杭州西湖, fuzzy off") << "杭州西湖" << false << "city" << "浙江省" << "杭州市" << "";
        QTest::newRow("杭州西湖, fuzzy on") << "杭州西湖" << true << "city" << "浙江省" << "杭州市" << "";
        QTest::newRow("浦东新区") << "浦东新区" << true << "exact" << "上海市" << "上海市" << "浦东新区";
        // A municipality's city bears its name, so the city matcher takes the whole input first.
        QTest::newRow("上海市浦东新区") << "上海市浦东新区" << true << "city" << "上海市" << "上海市" << "";
        // A county name can occur in more than one city; the first in the data wins, so reordering
        // the asset would change this answer.
        QTest::newRow("朝阳区 first in data order") << "朝阳区" << true << "exact" << "北京市" << "北京市" << "朝阳区";
    }

    void theRealAssetResolvesByMatcherOrder()
    {
        QFETCH(QString, input);
        QFETCH(bool, fuzzy);
        QFETCH(QString, county);
        const ToolResult result = lookup({{"location", input.toStdString()}, {"fuzzy", fuzzy}});
        QVERIFY2(result.success, qPrintable(result.error.value_or(QString())));
        QCOMPARE(result.toolName, std::optional<QString>(QStringLiteral("location_lookup")));
        const Json &data = *result.data;
        QCOMPARE(str(data.at("input")), input);
        QTEST(str(data.at("match_type")), "type");
        const Json &place = data.at("location");
        QTEST(str(place.at("province")), "province");
        QTEST(str(place.at("city")), "city");
        // The county key is missing when a province or a city was matched, hence the null default.
        QCOMPARE(str(place.value("county", Json())), county);
        QVERIFY(place.at("longitude").is_number() && place.at("latitude").is_number());
    }

    void theRealAssetPointsLieInTheirPlace()
    {
        const ToolResult county = lookup({{"location", "浙江省杭州市西湖区"}});
        const Json &place = county.data->at("location");
        // The margin of 0.2 degrees is about 22 km from north to south. It leaves room for
        // differing reference points but would show longitude and latitude exchanged.
        QVERIFY(qAbs(place.at("longitude").get<double>() - 120.13) < 0.2);
        QVERIFY(qAbs(place.at("latitude").get<double>() - 30.26) < 0.2);
        const ToolResult city = lookup({{"location", "北京"}});
        const Json &beijing = city.data->at("location");
        QVERIFY(qAbs(beijing.at("longitude").get<double>() - 116.4) < 0.2);
    }

    void everyCityAndCountyOfTheAssetHasItsShape()
    {
        const Json &regions = loadRegionData();
        // A change in the number of provinces, or a loss of many counties, shows up here before it
        // turns into odd lookup results.
        QCOMPARE(regions.size(), size_t(31));
        int counties = 0;
        for (const Json &province : regions) {
            QVERIFY(province.at("province").is_string());
            for (const Json &city : province.at("cities")) {
                QVERIFY(city.at("city").is_string());
                // A city may have no counties key at all, which is allowed and contributes nothing
                // to the count.
                for (const Json &county : city.value("counties", Json::array())) {
                    QVERIFY(county.at("county").is_string());
                    QVERIFY2(county.at("longitude").is_number(), county.at("county").get<std::string>().c_str());
                    ++counties;
                }
            }
        }
        // A lower bound rather than an exact number lets the asset change a little, yet catches a
        // list that was cut short.
        QVERIFY(counties > 2800);
    }

    void misspeltNamesNeedTheFuzzyMatcher()
    {
        const ToolResult strict = lookup({{"location", "石家湾"}, {"fuzzy", false}});
        QCOMPARE(strict.error, std::optional<QString>(QStringLiteral("未找到地点: 石家湾")));
        // A null fuzzy counts as not given, and the matcher is then on. 石家湾 and 石家庄 share the
        // piece 石家, which no earlier matcher accepts.
        const ToolResult loose = lookup({{"location", "石家湾"}, {"fuzzy", nullptr}});
        QVERIFY(loose.success);
        QCOMPARE(str(loose.data->at("match_type")), QStringLiteral("fuzzy"));
        QCOMPARE(str(loose.data->at("location").at("city")), QStringLiteral("石家庄市"));
    }

    void emptyOrWrongArgumentsFail()
    {
        QCOMPARE(lookup({{"location", ""}}).error, std::optional<QString>(QStringLiteral("参数 location 不能为空")));
        QCOMPARE(lookup(Json::object()).error, std::optional<QString>(QStringLiteral("参数 location 不能为空")));
        // Missing and empty names get a text of their own, while values of the wrong type end in
        // the general error. The same holds for fuzzy, where the text \"yes\" is not taken as
        // true.
        QVERIFY(lookup({{"location", 5}}).error->startsWith(QStringLiteral("Location lookup failed: ")));
        QVERIFY(lookup({{"location", "北京"}, {"fuzzy", "yes"}}).error->startsWith(QStringLiteral("Location lookup failed: ")));
    }

    void countyHitsKeepTheirOwnPointAndPostalCode()
    {
        const auto hit = lookupPlace(QStringLiteral("历下区"), kRegions, false);
        QVERIFY(hit);
        // The county's own code 250014 is used, not the 250000 of its city.
        QCOMPARE(hit->place.toJson().dump(),
                 Json({{"province", "山东省"}, {"city", "济南市"}, {"county", "历下区"}, {"longitude", 117.07},
                       {"latitude", 36.66}, {"zip_code", "250014"}})
                     .dump());
        const auto city = lookupPlace(QStringLiteral("广州"), kRegions, false);
        // A city without a postal code gets no zip_code key, rather than an empty one, and there
        // is no county key either.
        QCOMPARE(city->place.toJson().dump(),
                 Json({{"province", "广东省"}, {"city", "广州市"}, {"longitude", 113.26}, {"latitude", 23.13}}).dump());
    }

    void aNameOfOneCharacterMatchesOnlyByEquality()
    {
        // 市中区 normalises to 中: it must not be found inside 中山港.
        const auto hit = lookupPlace(QStringLiteral("中山港"), kRegions, true);
        QVERIFY(hit);
        QCOMPARE(hit->place.city, QStringLiteral("中山市"));
        QVERIFY(!hit->place.county);
        // Both 济南市 and 广州市 have a 市中区 in the list; the one listed first is returned.
        QCOMPARE(lookupPlace(QStringLiteral("市中区"), kRegions, false)->place.city, QStringLiteral("济南市"));
        // 省 stands in both province names of the list, but a suffix alone must not find a place,
        // even with the fuzzy matcher on.
        QVERIFY(!lookupPlace(QStringLiteral("省"), kRegions, true));
    }

    void aCityWithoutPointIsPassedOverAndABadCountyRaises()
    {
        // 无点市 has no coordinates, so the search goes on without it. Calling the exact matcher
        // directly keeps the later ones out of the test.
        QVERIFY(!matchExactPlace(QStringLiteral("无点"), kRegions));
        // The longitude of 坏点县 is text. That is an error in the data and raises an exception
        // instead of being skipped.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, lookupPlace(QStringLiteral("坏点"), kRegions, false));
    }
};

QTEST_GUILESS_MAIN(TestLocationLookup)
#include "tst_location_lookup.moc"
