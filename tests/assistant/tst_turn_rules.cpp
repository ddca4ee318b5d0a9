/*
 * Covers the rules applied around one turn of the conversation: the time lines and history sent to
 * the model, the reading of its errors, learnt preferences, the stored answer with its metadata,
 * and the reuse of earlier calculations. Most cases build tool steps by hand and pass them to free
 * functions, so no model is involved; a fixture server is needed just for the interpretation
 * guides. Preferences run in a cycle of learning from steps, merging into the saved entry and
 * applying to the next call. Calculations are cached, checked against the next question and
 * written back as text.
 */
#include "backend_fixture.h"
#include "log_capture.h"

#include "assistant/analysis_rules.h"
#include "assistant/answer_metadata.h"
#include "assistant/calculation_cache.h"
#include "assistant/interpretation_spec.h"
#include "assistant/model_error.h"
#include "assistant/preference_context.h"
#include "assistant/turn_context.h"

#include <QTest>

namespace {

// Builds a finished step with a fixed time and no error text. A step marked as failed still
// carries its data, so tests can show that the success flag decides.
ToolExecutionStep step(const QString &tool, const Json &parameters, std::optional<Json> data, bool success = true)
{
    return {tool,
            parameters,
            success,
            std::move(data),
            std::nullopt,
            QStringLiteral("1970-01-01T00:00:00.000Z"),
            QStringLiteral("astrology")};
}

// Entries at even positions are user messages and those at odd positions are answers, which lets a
// test work out the expected role from the position. The contents are plain fill of the given
// length.
QList<ChatMessage> messages(const QList<qsizetype> &lengths)
{
    QList<ChatMessage> list;
    for (qsizetype i = 0; i < lengths.size(); ++i)
        list.append({.id = QString::number(i),
                     .role = i % 2 ? MessageRole::assistant : MessageRole::user,
                     .content = QString(lengths.at(i), QLatin1Char('x'))});
    return list;
}

// A memory as it stands after one successful calculation, with the parameters present both in the
// cache and among the collected ones.
CalculationMemory cacheOf(const QString &tool, const Json &params = Json::object())
{
    CalculationMemory memory;
    memory.cache = CalculationCache{tool, {step(tool, params, Json{{"x", 1}})}, params, Json{{"x", 1}}, {}};
    memory.collectedParams = params;
    return memory;
}

QString text(const Json &value)
{
    return json::textForm(value);
}

}  // namespace

class TestTurnRules : public QObject
{
    Q_OBJECT

private slots:
    void theBeijingLineReadsTheInstantAtUtcPlusEight()
    {
        // 23:05 UTC plus eight hours is 07:05 on the next day, Thursday 5 March. Crossing midnight
        // exposes a date or weekday that was taken from UTC.
        const QDateTime instant(QDate(2026, 3, 4), QTime(23, 5), Qt::UTC);
        QCOMPARE(
            beijingTimeLine(instant),
            QStringLiteral("当前北京时间（UTC+8）：2026年3月5日 07:05（星期四）。请据此正确理解\"今年\"、\"去年\"、"
                           "\"明年\"、\"后年\"、\"上个月\"、\"下个月\"、\"昨天\"、\"今天\"、\"明天\"等相对时间词。"));
    }

    void theLocalTimeBlockNamesItsOffset()
    {
        const QDateTime instant(QDate(2026, 3, 4), QTime(23, 5), Qt::UTC);
        const QDateTime local = instant.toLocalTime();
        const QString block = localTimeBlock(instant);
        QVERIFY(block.startsWith(QStringLiteral("【当前时间 — 必须以此为准】\n现在是 ")));
        // The expected values come from the zone of the machine running the test. The division
        // drops part hours, and the fragment searched for stops after the hour, so an offset of
        // 5:30 looks for "UTC+5" and lets anything follow.
        const int hours = local.offsetFromUtc() / 3600;
        QVERIFY(block.contains(QStringLiteral("（UTC%1%2").arg(hours < 0 ? "-" : "+").arg(std::abs(hours))));
        QVERIFY(block.contains(QStringLiteral("\"今年\"=%1年").arg(local.date().year())));
        QVERIFY(block.endsWith(QStringLiteral("，不要再调用 time_convert 获取时间。")));
    }

    void historyKeepsTheNewestWithinTheLimits_data()
    {
        QTest::addColumn<QList<qsizetype>>("lengths");
        QTest::addColumn<int>("kept");
        // All 150 messages together hold 1,500 characters, so here the cap of 100 messages decides
        // and not the length.
        QTest::newRow("150 short messages") << QList<qsizetype>(150, 10) << 100;
        // The newest message alone is above the limit of 60,000, yet it stays, and so does the one
        // before it. The model is never left without the current question.
        QTest::newRow("one huge newest message keeps its neighbour") << QList<qsizetype>{10, 10, 10, 70'000} << 2;
        // Counting from the newest gives 10, 10,010 and 30,010, and the next message would bring
        // 60,010. Counting stops there, so the oldest message is left out although its 10
        // characters would still fit, and the history has no gap.
        QTest::newRow("stops at the first that overflows") << QList<qsizetype>{10, 30'000, 20'000, 10'000, 10} << 3;
        QTest::newRow("exactly 60,000 fits") << QList<qsizetype>{30'000, 20'000, 10'000} << 3;
    }

    void historyKeepsTheNewestWithinTheLimits()
    {
        QFETCH(QList<qsizetype>, lengths);
        QFETCH(int, kept);
        const QList<ChatMessage> list = messages(lengths);
        const Json history = modelHistory(list);
        QCOMPARE(int(history.size()), kept);
        QVERIFY(history.back().at("content") == json::toStd(list.last().content));
        // The first message kept sits at position size minus kept. For five messages with three
        // kept that is position 2, an even one, so a user message.
        QVERIFY(history.front().at("role") == (((list.size() - kept) % 2) ? "assistant" : "user"));
    }

    void modelErrorsAreReadByStatusFirst_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("transient");
        QTest::addColumn<QString>("shown");
        const QString prefix = QStringLiteral("LLM request failed: ");
        QTest::newRow("closed") << prefix + "Connection closed" << true << "抱歉，网络连接中断，请稍后重试";
        QTest::newRow("reset") << prefix + "Connection reset by peer" << true << "抱歉，网络连接中断，请稍后重试";
        QTest::newRow("receive timeout") << prefix + "receive timeout" << true << "抱歉，请求超时，请稍后重试";
        QTest::newRow("429") << prefix + "HTTP 429: busy" << true << "抱歉，当前使用人数较多，请稍后重试";
        QTest::newRow("401") << prefix + "HTTP 401: no" << false << "抱歉，服务认证失败，请联系管理员";
        QTest::newRow("403") << prefix + "HTTP 403: no" << false << "抱歉，服务认证失败，请联系管理员";
        // A plain 500 is not treated as transient while 502 and 503 are, although the user reads
        // the same sentence for all three.
        QTest::newRow("500") << prefix + "HTTP 500: x" << false << "抱歉，服务器暂时不可用，请稍后重试";
        QTest::newRow("502") << prefix + "HTTP 502: x" << true << "抱歉，服务器暂时不可用，请稍后重试";
        QTest::newRow("503") << prefix + "HTTP 503: x" << true << "抱歉，服务器暂时不可用，请稍后重试";
        // The body contains the digits 429 and the words of a timeout, either of which would look
        // transient. The status 400 is read first and settles both answers.
        QTest::newRow("400 whose body names 429 and a timeout")
            << prefix + "HTTP 400: id 5030429 receive timeout" << false << "抱歉，处理时发生错误，请稍后重试";
        // The number counts as a status only in the form "HTTP 502". Inside a request identifier
        // it means nothing, so the error falls to the general text.
        QTest::newRow("request id with 502 and no status")
            << prefix + "stream error req-502" << false << "抱歉，处理时发生错误，请稍后重试";
    }

    void modelErrorsAreReadByStatusFirst()
    {
        QFETCH(QString, error);
        QFETCH(bool, transient);
        QFETCH(QString, shown);
        QCOMPARE(isTransientModelError(error), transient);
        QCOMPARE(userTextForModelError(error), shown);
    }

    void baziSettingsAreLearntAndAppliedToTheNextCall()
    {
        const QList<ToolExecutionStep> steps = {
            step("calculate_bazi", {{"birth_date", "1990-05-01"}, {"sect", 2}, {"is_truesolartime", true}},
                 Json::object()),
            step("calculate_liuren", {{"guirenpaifa", 1}, {"other", 3}}, Json::object()),
            step("calculate_qimen", {{"jia", 1}}, Json::object(), false),
        };
        // The sect goes into the global group, since other systems use it too, and other settings
        // go under their own system. The birth date and the unknown key are not learnt, and the
        // failed step adds nothing at all.
        const Json update = learnPreferences(steps);
        QCOMPARE(text(update), text(Json{{"tool_preferences",
                                          {{"global", {{"sect", 2}}},
                                           {"bazi", {{"is_truesolartime", true}}},
                                           {"liuren", {{"guirenpaifa", 1}}}}}}));
        // Merging keeps the stored group for qimen, which the update does not mention, and drops
        // self_birth_info from the entry.
        const Json stored =
            mergePreferences(Json{{"self_birth_info", 1}, {"tool_preferences", {{"qimen", {{"jia", 2}}}}}}, update);
        QVERIFY(!stored.contains("self_birth_info"));
        QVERIFY(stored.at("tool_preferences").at("qimen") == Json({{"jia", 2}}));

        const Json applied = applyToolPreferences(stored, "calculate_bazi", {{"birth_date", "1991-01-01"}});
        QVERIFY(applied.at("sect") == 2);
        QVERIFY(applied.at("is_truesolartime") == true);
        // Arguments present in the call win over stored ones, even when the value is false, so
        // presence must be tested and not truth.
        const Json given = applyToolPreferences(stored, "calculate_bazi", {{"sect", 1}, {"is_truesolartime", false}});
        QVERIFY(given.at("sect") == 1 && given.at("is_truesolartime") == false);
        // Nothing is stored under tieban, so the value comes from the bazi group. The time tool
        // below gets no sect, and a null preference entry adds nothing.
        QVERIFY(applyToolPreferences(stored, "calculate_tieban", Json::object()).at("is_truesolartime") == true);
        QVERIFY(applyToolPreferences(stored, "calculate_qimen", Json::object()).at("jia") == 2);
        QVERIFY(!applyToolPreferences(stored, "time_convert", Json::object()).contains("sect"));
        QVERIFY(applyToolPreferences(Json(), "calculate_bazi", Json::object()).empty());
    }

    void learningFillsOnlyWhatTheSavedEntryLacks()
    {
        const Json saved = {{"tool_preferences",
                             {{"qimen", {{"jia", 3}, {"yearJiaJu", "sanyuan"}}}, {"global", {{"sect", 1}}}}},
                            {"frequent_locations", Json::array({{{"name", "杭州"}}})}};
        const Json learnt = learnPreferences({
            step("calculate_qimen", {{"jia", 0}, {"dayJiaJu", "shitian"}}, Json::object()),
            step("calculate_bazi", {{"sect", 2}, {"is_truesolartime", false}}, Json::object()),
        });
        // The saved jia of 3 stands against the learnt 0, and the saved sect of 1 against the
        // learnt 2. Only dayJiaJu and the whole bazi group were missing, so only these are added.
        const Json merged = mergePreferences(saved, learnt);
        QCOMPARE(text(merged.at("tool_preferences")),
                 text(Json{{"qimen", {{"jia", 3}, {"yearJiaJu", "sanyuan"}, {"dayJiaJu", "shitian"}}},
                           {"global", {{"sect", 1}}},
                           {"bazi", {{"is_truesolartime", false}}}}));
        QVERIFY(applyToolPreferences(merged, "calculate_qimen", Json::object()).at("jia") == 3);
    }

    void givenEntriesReplaceTheStoredOnesWhole()
    {
        const Json stored = {{"self_birth_info", {{"date", "1990-01-01"}}},
                             {"frequent_locations", Json::array({{{"name", "杭州"}}})},
                             {"tool_preferences",
                              {{"tieban", {{"is_truesolartime", false}}},
                               {"qimen", {{"jia", 0}, {"dayJiaJu", "shitian"}}}}}};
        // Unlike the merge of learnt values, a given group takes the place of the stored one as a
        // whole: qimen ends with jia 2 and without dayJiaJu. Groups that were not given, such as
        // tieban, and the saved places stay.
        const Json merged = mergeGivenPreferences(stored, {{"tool_preferences", {{"qimen", {{"jia", 2}}}}}});
        QCOMPARE(text(merged), text(Json{{"frequent_locations", Json::array({{{"name", "杭州"}}})},
                                         {"tool_preferences",
                                          {{"tieban", {{"is_truesolartime", false}}}, {"qimen", {{"jia", 2}}}}}}));
        QCOMPARE(text(mergeGivenPreferences(Json(), {{"tool_preferences", {{"global", {{"sect", 2}}}}}})),
                 text(Json{{"tool_preferences", {{"global", {{"sect", 2}}}}}}));
    }

    void frequentPlacesAreLearntDedupedAndCapped()
    {
        Json stored = Json::object();
        // Eleven places with longitudes from 100 to 110 go in one at a time, each merged into the
        // result of the one before.
        for (int i = 0; i < 11; ++i) {
            const Json location = {{"province", "某省"},
                                   {"city", "城" + std::to_string(i) + "市"},
                                   {"longitude", 100 + i},
                                   {"latitude", 30}};
            stored =
                mergePreferences(stored, learnPreferences({step("location_lookup", {}, Json{{"location", location}})}));
        }
        const Json &places = stored.at("frequent_locations");
        QCOMPARE(places.size(), size_t(10));
        // The list holds ten, so the eleventh place pushes out the oldest, number 0. The names
        // have lost the ending 市 that the lookup returned.
        QVERIFY(places.front().at("name") == "城1");
        QVERIFY(places.back().at("name") == "城10");
        // The alias has the coordinates of the newest saved place, longitude 100 + 10 and latitude
        // 30, but another name.
        const Json again = mergePreferences(
            stored,
            learnPreferences({step("location_lookup", {},
                                   Json{{"location", {{"city", "别名"}, {"longitude", 110}, {"latitude", 30}}}})}));
        QCOMPARE(again.at("frequent_locations").size(), size_t(10));
        // A place without coordinates is of no use to a later chart call, so nothing is learnt
        // from it.
        QVERIFY(learnPreferences({step("location_lookup", {}, Json{{"location", {{"city", "无坐标市"}}}})}).empty());
        // Without a city the province supplies the name, shortened by its ending 省.
        const Json province = learnPreferences({step(
            "location_lookup", {}, Json{{"location", {{"province", "吉林省"}, {"longitude", 1}, {"latitude", 2}}}})});
        QVERIFY(province.at("frequent_locations")[0].at("name") == "吉林");
    }

    void aPlaceNameTakesTheExactPlaceBeforeAProvinceMatch()
    {
        // Both places lie in the same province, and the one that does not bear the requested name
        // comes first, so the order of the list alone would give the wrong city.
        const Json preferences = {
            {"frequent_locations",
             {{{"name", "长春"}, {"province", "吉林省"}, {"longitude", 125.3}, {"latitude", 43.9}},
              {{"name", "吉林"}, {"province", "吉林省"}, {"longitude", 126.5}, {"latitude", 43.8}}}}};
        Json exact = applyToolPreferences(preferences, "calculate_bazi", {{"location_name", "吉林"}});
        QVERIFY(exact.at("longitude") == 126.5);
        // No saved place has the full province name as its own name, so the province is compared
        // and the first entry wins, with 125.3.
        Json byProvince = applyToolPreferences(preferences, "calculate_bazi", {{"location_name", "吉林省"}});
        QVERIFY(byProvince.at("longitude") == 125.3);
        // A longitude in the call is not overwritten by the saved place, and the unknown name
        // below adds no coordinates.
        Json given = applyToolPreferences(preferences, "calculate_bazi", {{"location_name", "吉林"}, {"longitude", 1}});
        QVERIFY(given.at("longitude") == 1);
        QVERIFY(
            !applyToolPreferences(preferences, "calculate_bazi", {{"location_name", "上海"}}).contains("longitude"));
    }

    void summaryBlocksAreCutFromTheStoredAnswer_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("summary");
        const QString longSummary(2001, QChar(u'要'));
        // Cutting the block would leave an empty answer, so a fixed notice is stored in its place.
        // The summary is still taken from the original reply.
        QTest::newRow("only a short block") << "<!-- SUMMARY -->要点<!-- /SUMMARY -->"
                                            << "（本次未返回内容，请重试一次。）"
                                            << "要点";
        // The markers are recognised with or without blanks inside them. The line breaks on both
        // sides of the block remain, which gives the empty line in the stored text.
        QTest::newRow("block inside the answer") << "正文\n<!--SUMMARY-->要点<!-- / SUMMARY -->\n结尾"
                                                 << "正文\n\n结尾"
                                                 << "要点";
        // A block of 2001 characters is taken for part of the answer: just its markers are removed
        // and the text stays. The summary is cut to 1200 characters.
        QTest::newRow("long block keeps its content") << "正文<!-- SUMMARY -->" + longSummary + "<!-- /SUMMARY -->"
                                                      << "正文" + longSummary << QString(1200, QChar(u'要'));
        // With no closing marker the summary ends at the next heading. The stored answer loses the
        // marker alone, so no text after it disappears.
        QTest::newRow("open marker up to a heading") << "<!-- SUMMARY -->\n要点一\n## 第二章\n内容"
                                                     << "要点一\n## 第二章\n内容"
                                                     << "要点一";
        QTest::newRow("no marker") << "  普通回答  "
                                   << "普通回答"
                                   << "";
    }

    void summaryBlocksAreCutFromTheStoredAnswer()
    {
        QFETCH(QString, reply);
        QFETCH(QString, stored);
        QFETCH(QString, summary);
        QCOMPARE(storedAnswerText(reply), stored);
        QCOMPARE(replySummary(reply), summary);
    }

    void metadataCarriesChartsUsageAndSteps()
    {
        const QList<ToolExecutionStep> steps = {
            step("calculate_qizheng", {}, Json{{"qizheng_chart", {{"a", 1}}}, {"qizheng_detail", {{"b", 2}}}}),
            step("time_convert", {}, Json{{"date", "x"}}),
        };
        const Json metadata = *answerMetadata(steps, true, TokenUsage{10, 5, 15, 3}, QStringLiteral("要点"));
        // The type is the key without its _chart ending, and the matching detail map is stored
        // beside the chart. The time step has no chart, but it still counts among the two tool
        // steps.
        QVERIFY(metadata.at("charts")[0] == Json({{"type", "qizheng"}, {"data", {{"a", 1}}}, {"detail", {{"b", 2}}}}));
        QVERIFY(!metadata.contains("chart"));
        QCOMPARE(metadata.at("tool_steps").size(), size_t(2));
        QVERIFY(metadata.at("token_usage") == Json({{"prompt", 10}, {"completion", 5}, {"total", 15}, {"cached", 3}}));
        QVERIFY(metadata.at("jyotish_summary") == "要点");
        // With no steps, no tokens and no summary there is nothing to store, so the result is
        // empty and must be tested before it is dereferenced. Token usage alone, as in the next
        // check, is enough to produce metadata.
        QVERIFY(!answerMetadata({}, true, TokenUsage{}, QString()));
        QCOMPARE(text(*answerMetadata({}, false, TokenUsage{1, 1, 2, 0}, QString())),
                 text(Json{{"token_usage", {{"prompt", 1}, {"completion", 1}, {"total", 2}, {"cached", 0}}}}));
    }

    void earlierVolumesKeepTheLastFourSummaries()
    {
        QList<ChatMessage> history;
        // Five volumes are offered and four survive, so the first drops out and the others keep
        // their order. The blanks around each text are trimmed.
        for (int i = 1; i <= 5; ++i)
            history.append({.role = MessageRole::assistant,
                            .metadata = Json{{"jyotish_summary", " 第" + std::to_string(i) + "册 "}}});
        // The same key on a user message is ignored. If it were counted it would be the newest
        // entry and push out volume 2.
        history.append({.role = MessageRole::user, .metadata = Json{{"jyotish_summary", "不算"}}});
        QCOMPARE(buildEarlierVolumeSummaries(history),
                 QStringLiteral(
                     "【前册要点 — 供你保持跨册连贯，⛔ 不要向用户复述本段】\n· 第2册\n· 第3册\n· 第4册\n· 第5册"));
        QVERIFY(buildEarlierVolumeSummaries({}).isEmpty());
    }

    void reuseDecisions_data()
    {
        QTest::addColumn<QString>("cachedTool");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("topicChange");
        QTest::addColumn<bool>("reuse");
        QTest::newRow("follow-up on the chart") << "calculate_bazi"
                                                << "我的事业怎么样" << false << true;
        // The same question has two outcomes: after a BaZi chart it refers to that chart, after a
        // Qi Men chart it names a different system and so changes the topic.
        QTest::newRow("what 八字 means after a BaZi chart") << "calculate_bazi"
                                                            << "八字是什么意思" << false << true;
        QTest::newRow("what 八字 means after a Qi Men chart") << "calculate_qimen"
                                                              << "八字是什么意思" << true << false;
        QTest::newRow("another system named") << "calculate_bazi"
                                              << "帮我看看六壬" << true << false;
        // No change of topic does not mean reuse. A new birth date, a relative or a request to
        // calculate stays within the system but needs a fresh chart, so both functions have to be
        // asked.
        QTest::newRow("a birth date asks anew") << "calculate_bazi"
                                                << "1991年3月2日出生的呢" << false << false;
        QTest::newRow("a relative's chart") << "calculate_bazi"
                                            << "我儿子的呢" << false << false;
        QTest::newRow("help me calculate") << "calculate_qimen"
                                           << "帮我算下财运" << false << false;
        QTest::newRow("jyotish is never reused") << "calculate_jyotish"
                                                 << "第二册讲什么" << false << false;
        QTest::newRow("upper case system name") << "calculate_qimen"
                                                << "What does BAZI say" << true << false;
    }

    void reuseDecisions()
    {
        QFETCH(QString, cachedTool);
        QFETCH(QString, question);
        QFETCH(bool, topicChange);
        QFETCH(bool, reuse);
        const CalculationMemory memory = cacheOf(cachedTool);
        QCOMPARE(detectTopicChange(question, memory), topicChange);
        QCOMPARE(shouldReuseCache(question, memory), reuse);
        // With no cache and no collected parameters there is nothing to change from and nothing to
        // reuse, whatever the question is.
        QVERIFY(!detectTopicChange(question, CalculationMemory()));
        QVERIFY(!shouldReuseCache(question, CalculationMemory()));
    }

    void aKnowledgeQueryTurningToACalculationDropsTheCollectedParameters()
    {
        CalculationMemory memory;
        // There is no cached chart here, just the query of a knowledge search, so the change is
        // recognised from the collected parameters. A request to cast a chart triggers it, while a
        // plain "go on" does not.
        memory.collectedParams = {{"query", "子平"}};
        LogCapture log;
        QVERIFY(detectTopicChange(QStringLiteral("那帮我起局"), memory));
        QVERIFY(log.contains("🔄 检测到话题变化：从知识查询转向计算请求，清空搜索缓存"));
        QVERIFY(!detectTopicChange(QStringLiteral("继续说"), memory));
    }

    void theCacheIsReplacedByAFreshCalculationAndExtendedWhenReused()
    {
        CalculationMemory memory;
        // Converting a time is not a chart calculation, so no cache is created. Its parameters and
        // the keys of its result are collected all the same.
        updateCache(memory, {step("time_convert", {{"mode", "current"}}, Json{{"date", "d"}})}, false, {});
        QVERIFY(!memory.cache);
        QVERIFY(memory.collectedParams.contains("mode") && memory.collectedParams.contains("date"));

        updateCache(memory, {step("calculate_bazi", {{"gender", "男"}}, Json{{"bazi_chart", {{"p", 1}}}})}, false, {});
        QCOMPARE(memory.cache->calculationTool, QStringLiteral("calculate_bazi"));
        QCOMPARE(memory.cache->steps.size(), 1);

        // With the reuse flag set the step is appended and the newest tool name is taken over. Its
        // result is text that is not JSON, so the earlier BaZi data stays, while the parameters of
        // both calls are joined.
        updateCache(memory, {step("calculate_liuyao", {{"q", 1}}, Json("not json"))}, true, {});
        QCOMPARE(memory.cache->steps.size(), 2);
        QCOMPARE(memory.cache->calculationTool, QStringLiteral("calculate_liuyao"));
        QVERIFY(memory.cache->calculationData.contains("bazi_chart"));
        QVERIFY(memory.cache->collectedParams.contains("gender") && memory.cache->collectedParams.contains("q"));

        // Without the flag the old steps are thrown away and one remains. The data is kept as the
        // string it came as, blanks included, but it is also parsed so that ju can join the
        // collected parameters.
        updateCache(memory, {step("calculate_qimen", {}, Json(" {\"ju\": 3} "))}, false, {});
        QCOMPARE(memory.cache->steps.size(), 1);
        QVERIFY(memory.cache->calculationData == Json(" {\"ju\": 3} "));
        QVERIFY(memory.collectedParams.at("ju") == 3);
    }

    void theReinjectionTextSlimsCandidatesAndLeavesOutFailures()
    {
        // One candidate with its raw chart and two periods, the first of which holds a yearly list
        // of three entries. The chart and that list are the parts that must not reach the text.
        const Json candidates = {
            {"candidates",
             {{{"bazi_chart", {{"p", 1}}},
               {"rule_engine_analysis",
                {{"大运分析", {{{"大运", "壬午"}, {"流年分析", {1, 2, 3}}}, {{"大运", "癸未"}}}}}}}}}};
        CalculationCache cache{
            "calculate_bazi_candidates",
            {step("calculate_bazi_candidates", {}, candidates), step("calculate_qimen", {}, Json{{"x", 1}}, false),
             step("time_convert", {}, Json("文本结果"))},
            Json::object(),
            candidates,
            {}};
        const QString reinjection = buildReinjectionText(cache);
        QVERIFY(reinjection.startsWith(QStringLiteral("【以下是之前为本对话计算的数据结果，请直接基于这些数据回答")));
        QVERIFY(reinjection.contains(
            QStringLiteral("\n\n--- calculate_bazi_candidates ---\n{candidates=[{rule_engine_analysis=")));
        QVERIFY(!reinjection.contains(QStringLiteral("bazi_chart")));
        QVERIFY(!reinjection.contains(QStringLiteral("流年分析")));
        QVERIFY(reinjection.contains(QStringLiteral("（共 3 条）")));
        QVERIFY(!reinjection.contains(QStringLiteral("calculate_qimen")));
        QVERIFY(reinjection.endsWith(QStringLiteral("--- time_convert ---\n文本结果")));
    }

    void anInterpretationSpecIsAttachedOncePerRun()
    {
        BackendFixture f;
        f.server.routeJson("GET", "/api/v1/analysis_rules",
                           {{"rules", {{"bazi", "八字规范"}, {"jyotish2", "第二册规范"}, {"jyotish_qa", "问答规范"}}}});
        AnalysisRules rules;
        // The rules have to be loaded before a guide can be attached, because attaching looks them
        // up in memory and sends no request.
        QVERIFY(awaitResult<bool>([&](auto done) { rules.load(f.backend, &f.context, [done] { done(true); }); }));
        // Remembers which guides have gone out. One set has to be passed to all calls of a run,
        // since a fresh set would attach each guide again.
        QSet<QString> injected;
        LogCapture log;

        QCOMPARE(attachInterpretationSpec(rules, injected, "calculate_bazi", "结果", Json::object()),
                 QStringLiteral("结果") + interpretationSpecHeader("bazi") + "八字规范");
        QVERIFY(log.contains("📚 注入 bazi 解读规范 (~2 token)"));
        // The candidates tool shares the bazi guide, which is already in the set, so the result
        // comes back unchanged.
        QCOMPARE(attachInterpretationSpec(rules, injected, "calculate_bazi_candidates", "再次", Json::object()),
                 QStringLiteral("再次"));
        // The mode is read without regard to case or outer blanks, and the volume may be text: "
        // FULL " with "2" selects the key jyotish2.
        QVERIFY(
            attachInterpretationSpec(rules, injected, "calculate_jyotish", "", {{"mode", " FULL "}, {"volume", "2"}})
                .endsWith(QStringLiteral("第二册规范")));
        // The tool is the same as in the call before but the guide is another, jyotish_qa, and it
        // is still attached. The set therefore goes by guide and not by tool.
        QVERIFY(attachInterpretationSpec(rules, injected, "calculate_jyotish", "", {{"mode", "qa"}})
                    .endsWith(QStringLiteral("问答规范")));
        QCOMPARE(attachInterpretationSpec(rules, injected, "time_convert", "时间", Json::object()),
                 QStringLiteral("时间"));
        // Two tools of one system give a single copy of its guide, and qimen adds nothing because
        // no rule was served for it. Empty rules give an empty string.
        QCOMPARE(cachedSystemSpecs(rules, {"calculate_bazi", "calculate_bazi_candidates", "calculate_qimen"}),
                 interpretationSpecHeader("bazi") + "八字规范");
        QCOMPARE(cachedSystemSpecs(AnalysisRules(), {"calculate_bazi"}), QString());
    }
};

QTEST_GUILESS_MAIN(TestTurnRules)
#include "tst_turn_rules.moc"
