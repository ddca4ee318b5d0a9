// Canned answers of the daily sky: the general sky report, the lunar
// mansion of a day, the mansions' picture versions and the pictures, which
// are drawn here. The personal fortune depends on the account and is
// answered by the account routes through cannedFortune.
#include "canned_routes.h"

#include "fixture_server.h"
#include "mansion_picture.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>

namespace {

// The order matters: mansionDay indexes this list by day and takes each run of seven names as one
// quarter. The same spellings serve as keys of the version map and as picture names, so a change
// here changes all three.
const QStringList &mansionNames()
{
    static const QStringList names = QStringLiteral("角 亢 氐 房 心 尾 箕 斗 牛 女 虚 危 室 壁 奎 娄 胃 昴 毕 觜 参 井 鬼 柳 星 张 翼 轸")
                                         .split(QLatin1Char(' '));
    return names;
}

// China keeps UTC+8 all year, so a fixed shift is enough and the machine's own time zone plays no
// part. The day turns at 16:00 UTC: 17:30 UTC on 4 March is already 5 March.
QDate beijingToday()
{
    return QDateTime::currentDateTimeUtc().addSecs(8 * 3600).date();
}

// The day's date from the query ("YYYY-MM-DD"), else the Beijing day.
QDate dayOf(const RecordedRequest &request)
{
    // An impossible date such as "2026-02-30" also parses to an invalid QDate, so it gets today's
    // answer and not an error.
    const QDate asked = QDate::fromString(QString::fromStdString(request.queryValue("date")), Qt::ISODate);
    return asked.isValid() ? asked : beijingToday();
}

std::string dayText(const QDate &day)
{
    return day.toString(Qt::ISODate).toStdString();
}

// Date, weekday, mansion and quarter follow the day; dayGanzhi, zheng, animal and luck are the
// same for every day.
Json mansionDay(const QDate &day)
{
    // Starts on Monday because QDate::dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence
    // the -1 below.
    static const char *const weekdays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    // The rows must follow mansionNames: 角 to 箕 are 0-6, 斗 to 壁 7-13, 奎 to 参 14-20 and 井 to 轸
    // 21-27, so index / 7 picks the row.
    static const char *const quarters[][2] = {
        {"东方青龙", "苍龙七宿"}, {"北方玄武", "玄武七宿"}, {"西方白虎", "白虎七宿"}, {"南方朱雀", "朱雀七宿"}};
    // Successive days step through the 28 names and wrap round. 2000-01-01 is Julian day 2451545,
    // which leaves 5: 尾, in row 0, 东方青龙. As 28 is a multiple of 7, a mansion falls on the same
    // weekday each time.
    const int index = int(day.toJulianDay() % 28);
    const std::string name = mansionNames()[index].toStdString();
    return {
        {"date", dayText(day)},
        {"weekday", weekdays[day.dayOfWeek() - 1]},
        {"dayGanzhi", "甲子"},
        {"xiu", name + "宿"},
        {"zheng", "木"},
        {"animal", "蛟"},
        {"gong", quarters[index / 7][0]},
        {"gongName", quarters[index / 7][1]},
        {"luck", "吉"},
        {"song", name + "星造作主荣昌，外进田财及女郎。"},
        {"hasImage", true},
        {"imageUrl", "/api/v1/xingxiu/image/" + name},
        {"name", name},
    };
}

// Only the date changes, and it is worked out per request. star_status is one string with a line
// per star here, but an object in fortuneReport.
Json skyReport()
{
    return {
        {"date", dayText(beijingToday())},
        {"title", "月入心宿，木火相生"},
        {"overview", "今日太阴行至心宿，与木星成吉相，整体气场温和向上。上午宜谋划，午后利沟通，夜间宜静养收心。"},
        {"moon_analysis", "月亮位于天蝎座，情绪敏感而专注，适合深入思考与整理内心，不宜冲动决定重大事项。"},
        {"special_events", "水星逆行第三日；木星与太阴形成三分相。"},
        {"star_status", "太阳: 行至射手宫，光明开朗\n太阴: 入心宿，情绪细腻\n水星: 逆行中，慎签合约\n"
                        "金星: 入摩羯，重实际\n火星: 守狮子，行动力强\n木星: 顺行，贵人运旺\n土星: 守双鱼，宜耐心"},
        {"mingong_impacts",
         Json::array({
             {{"mingong", "子宫"}, {"palaces", "命宫、财帛"}, {"impact", "财运平稳，适合规划长期投资。"}},
             {{"mingong", "午宫"}, {"palaces", "官禄、迁移"}, {"impact", "工作中易得上司赏识，出行顺利。"}},
             {{"mingong", "卯宫"}, {"palaces", "夫妻、福德"}, {"impact", "感情需多倾听，少争执。"}},
         })},
        {"general_advice", "今日宜静中求进：把握上午的清明时段处理要事，午后多与人交流，晚间早些休息。"},
        {"dos_and_donts",
         {
             {"do_list", Json::array({{{"item", "整理计划"}, {"reason", "思路清晰，利于规划"}},
                                      {{"item", "拜访长辈"}, {"reason", "木星吉相，得贵人提点"}}})},
             {"dont_list", Json::array({{{"item", "签订合同"}, {"reason", "水星逆行，易生误会"}},
                                        {{"item", "冲动消费"}, {"reason", "月入心宿，情绪易起伏"}}})},
             {"lucky_color", {{"name", "青绿"}, {"reason", "木气当令"}}},
             {"lucky_direction", {{"name", "东南"}, {"reason", "巽位得生"}}},
         }},
        {"key_hours", Json::array({
                          {{"time", "07:00-09:00"}, {"type", "吉"}, {"event", "辰时木旺"}, {"advice", "宜读书计划"}},
                          {{"time", "13:00-15:00"}, {"type", "平"}, {"event", "未时土稳"}, {"advice", "宜沟通协商"}},
                          {{"time", "21:00-23:00"}, {"type", "凶"}, {"event", "亥时水冷"}, {"advice", "宜早休息"}},
                      })},
    };
}

// Some fields differ in shape from skyReport: lucky_direction is a plain string, lucky_color has
// no reason, and neither has the second do_list entry. Keep these gaps, as they show a reader of
// the report the sparser form.
Json fortuneReport()
{
    return {
        {"date", dayText(beijingToday())},
        {"title", "贵人相助，稳中有进"},
        {"overview", "今日命宫得木星照拂，做事顺手，适合推进搁置已久的计划。"},
        {"moon_analysis", "太阴与本命太阳成六合，心情舒畅，人缘佳。"},
        {"special_events", "木星与本命太阴三合。"},
        {"star_status", {{"太阳", "庙旺"}, {"太阴", "得地"}, {"木星", "顺行"}}},
        {"overall_score", 4},
        {"overall_level", "吉"},
        {"dos_and_donts",
         {
             {"do_list", Json::array({{{"item", "推进计划"}, {"reason", "木星照命"}}, {{"item", "结交新友"}}})},
             {"dont_list", Json::array({{{"item", "与人争执"}, {"reason", "火星冲日"}}})},
             {"lucky_color", {{"name", "青绿"}}},
             {"lucky_direction", "东南"},
         }},
        {"key_hours", Json::array({{{"time", "09:00-11:00"}, {"type", "吉"}, {"event", "巳时"}, {"advice", "宜谈合作"}}})},
        {"general_advice", "把握上午的好状态，先做最重要的一件事。"},
        {"mingong_name", "子宫"},
        {"mingong_palaces", "命宫、财帛"},
        {"mingong_impact", "财运稳中有升。"},
    };
}

// Drawn once per name: drawing and encoding take a moment.
std::string pictureOf(const QString &name)
{
    // Held through lookup, drawing and the copy made by the return, so two requests at once for
    // one name draw it once. A request for another name waits meanwhile.
    static std::mutex mutex;
    // Entries are never removed; the image route admits only the 28 mansion names, which bounds
    // the map.
    static std::map<QString, std::string> pictures;
    std::lock_guard lock(mutex);
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.emplace(name, mansionPictureJpeg(name).toStdString()).first;
    return found->second;
}

}  // namespace

FixtureResponse cannedFortune(const Json &user)
{
    const auto birth = user.find("birth_date");
    // The order of the tests matters: the iterator must be valid before it is followed, and the
    // value a string before get<std::string>(). The date itself is not parsed, and the report does
    // not depend on it.
    if (birth == user.end() || !birth->is_string() || birth->get<std::string>().empty())
        return FixtureResponse::json({{"detail", "请先完善出生信息"}}, 400);
    return FixtureResponse::json(fortuneReport());
}

void addDailySkyRoutes(FixtureServer &server)
{
    server.route("GET", "/api/v1/sky-report/today",
                 [](const RecordedRequest &) { return FixtureResponse::json(skyReport()); });
    server.route("GET", "/api/v1/xingxiu/today",
                 [](const RecordedRequest &request) { return FixtureResponse::json(mansionDay(dayOf(request))); });
    server.route("GET", "/api/v1/xingxiu/version", [](const RecordedRequest &) {
        // Keyed by the bare name, without the 宿 that mansionDay adds to "xiu". The versions are
        // constant, so a picture never appears to have changed.
        Json versions = Json::object();
        for (const QString &name : mansionNames())
            versions[name.toStdString()] = "1";
        return FixtureResponse::json(versions);
    });
    server.route("GET", "/api/v1/xingxiu/image/[^/]+", [](const RecordedRequest &request) {
        const QString name = QString::fromStdString(request.segmentAfter("/api/v1/xingxiu/image/"));
        // Checked before pictureOf, so an unknown name is neither drawn nor kept in the cache.
        if (!mansionNames().contains(name))
            return FixtureResponse::json({{"detail", "没有这个星宿的图片"}}, 404);
        FixtureResponse answer;
        answer.contentType = "image/jpeg";
        answer.body = pictureOf(name);
        return answer;
    });
}
