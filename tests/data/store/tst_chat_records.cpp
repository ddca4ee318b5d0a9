/*
 * Checks the conversions between chat records and their other forms, without opening a database:
 * enumeration names, record ids, metadata text, server times, log text, JSON maps and table rows.
 * Rows are built by hand as QSqlRecord objects and passed straight to the mapping functions. Local
 * time is set to one zone before the first test, because the expected texts contain local times.
 * Tests with a companion ending in _data run once for each row that it adds.
 */
#include "data/store/chat_records.h"
#include "data/store/chat_rows.h"
#include "data/store/metadata_decoder.h"
#include "data/store/record_id.h"
#include "data/store/server_time.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

#include <ctime>

namespace {

// Builds a result row from name and value pairs, in the order given. A default QVariant becomes a
// field that is present but null; a column left out of the list is absent from the record, which
// several rows below make use of.
QSqlRecord row(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    QSqlRecord record;
    for (const auto &[name, value] : values) {
        // The field takes its type from the value, so a text, an integer and a qint64 each keep
        // their own type, much as in a query result.
        QSqlField field(QString::fromLatin1(name), value.metaType());
        field.setValue(value);
        record.append(field);
    }
    return record;
}

// The text has no offset, so it is read as local time. It must therefore be called inside a test,
// after initTestCase has set the zone.
QDateTime local(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

}  // namespace

class TestChatRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Local time is Beijing time in these tests (no daylight saving).
        qputenv("TZ", "Asia/Shanghai");
        // Makes the C library take up the new value of TZ before a time is converted.
        tzset();
    }

    // An enumeration has two texts: the bare name, which is stored and can be read back, and the
    // one with the type in front, which is for display. Reading takes only the bare name in its
    // exact case, so User and MemoryType.working both give nothing.
    void enumerationsHaveAStoredNameAndATextForm()
    {
        QCOMPARE(valueName(MessageRole::assistant), "assistant");
        QCOMPARE(enumTextForm(MessageRole::tool), "MessageRole.tool");
        QCOMPARE(enumTextForm(MemoryType::semantic), "MemoryType.semantic");
        QCOMPARE(enumTextForm(SyncStatus::notSynced), "SyncStatus.notSynced");
        QCOMPARE(fromValueName<MessageRole>("system"), MessageRole::system);
        QCOMPARE(fromValueName<MemoryType>("episodic"), MemoryType::episodic);
        QCOMPARE(fromValueName<SyncStatus>("synced"), SyncStatus::synced);
        QVERIFY(!fromValueName<MessageRole>("User"));
        QVERIFY(!fromValueName<MemoryType>("MemoryType.working"));
    }

    void newRecordIdsAreDistinctVersionFourUuids()
    {
        const QString first = newRecordId();
        // Thirty-six characters are the 32 hexadecimal digits and four hyphens, which rules out
        // the braces that QUuid adds by default.
        QCOMPARE(first.size(), 36);
        QCOMPARE(QUuid::fromString(first).version(), QUuid::Random);
        QVERIFY(first != newRecordId());
    }

    // An empty expected text stands for a result without metadata, which is not the same as an
    // empty object: {} in the input gives an object with no keys.
    void metadataDecoderReadsObjectsAndTheLooseForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // empty: no metadata
        QTest::newRow("null") << QString() << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("empty object") << "{}" << "{}";
        // The key z precedes a in the input and in the result, so the keys are not sorted. Numbers
        // and booleans keep their types, and the blanks around the object do no harm.
        QTest::newRow("object keeps types and order")
            << R"( {"z": 1, "a": [true, 2.5], "token_usage": {"total": 3}} )"
            << R"({"z":1,"a":[true,2.5],"token_usage":{"total":3}})";
        // Valid JSON is not enough: the outermost value has to be an object, so an array yields
        // nothing.
        QTest::newRow("array") << "[1, 2]" << "";
        QTest::newRow("text") << "tool" << "";
        // The loose form has no quotes, so types cannot be told apart and each plain value becomes
        // a text: 3 comes out as "3", also inside a nested object.
        QTest::newRow("loose form gives texts") << "{source: tool, n: 3}" << R"({"source":"tool","n":"3"})";
        QTest::newRow("loose nested") << "{a: {b: 1}}" << R"({"a":{"b":"1"}})";
        QTest::newRow("beyond repair") << "{a: [1, }" << "";
    }
    void metadataDecoderReadsObjectsAndTheLooseForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const auto decoded = decodeMetadata(text);
        if (expected.isEmpty()) {
            // The decoded text serves as the failure message, so a value accepted by mistake shows
            // what was made of it.
            QVERIFY2(!decoded, decoded ? decoded->dump().c_str() : "");
            return;
        }
        QVERIFY(decoded);
        QCOMPARE(QString::fromStdString(decoded->dump()), expected);
    }

    // The flag decides how a time without a zone is read: as local time it stays 02:03:04, as UTC
    // it moves eight hours to 10:03:04. A time with a zone ignores it.
    void serverTimesBecomeLocalTimes_data()
    {
        QTest::addColumn<QString>("value");  // JSON text
        QTest::addColumn<bool>("naiveIsLocal");
        QTest::addColumn<QString>("expected");  // local time, empty: absent
        QTest::newRow("utc") << R"("2024-05-01T02:03:04Z")" << true << "2024-05-01 10:03:04.000";
        QTest::newRow("utc with fraction") << R"("2024-05-01T02:03:04.250Z")" << true << "2024-05-01 10:03:04.250";
        // 02:03:04 at +02:00 is 00:03:04 UTC, which is 08:03:04 in Beijing.
        QTest::newRow("offset") << R"("2024-05-01T02:03:04+02:00")" << true << "2024-05-01 08:03:04.000";
        QTest::newRow("no zone, local") << R"("2024-05-01T02:03:04")" << true << "2024-05-01 02:03:04.000";
        QTest::newRow("no zone, as utc") << R"("2024-05-01T02:03:04")" << false << "2024-05-01 10:03:04.000";
        // Times hold milliseconds, so of the fraction .123456 only .123 remains.
        QTest::newRow("microseconds") << R"("2024-05-01T02:03:04.123456")" << true << "2024-05-01 02:03:04.123";
        QTest::newRow("blank separator") << R"("2024-05-01 02:03:04")" << true << "2024-05-01 02:03:04.000";
        QTest::newRow("date only") << R"("2024-05-01")" << true << "2024-05-01 00:00:00.000";
        QTest::newRow("null") << "null" << true << "";
        QTest::newRow("not a time") << R"("yesterday")" << true << "";
        // The number is the instant of the first row in epoch seconds, and still gives no time,
        // since the value must be a text.
        QTest::newRow("number") << "1714528984" << true << "";
    }
    void serverTimesBecomeLocalTimes()
    {
        QFETCH(QString, value);
        QFETCH(bool, naiveIsLocal);
        QFETCH(QString, expected);
        // The column holds JSON text so that null, a number and a quoted text reach the function
        // as different JSON types. Each row is valid JSON, so the parse result can be dereferenced
        // directly.
        const auto time = parseServerTime(*json::parse(value.toUtf8()), naiveIsLocal);
        if (expected.isEmpty()) {
            QVERIFY(!time);
            return;
        }
        QVERIFY(time);
        // Whatever zone the input named, the result is in local time, which the text form below
        // depends on.
        QCOMPARE(time->timeSpec(), Qt::LocalTime);
        QCOMPARE(dateTimeText(*time), expected);
    }

    // Unset fields appear as null and are not left out. Metadata is written without quotes, and an
    // importance of 1 as 1.0, so it still reads as a fraction.
    void textFormsListEveryField()
    {
        const ChatMessage message{
            .id = "m1",
            .role = MessageRole::assistant,
            .content = "好的",
            .createdAt = local("2024-05-01T10:03:04.005"),
            .sessionId = "s1",
            .metadata = Json{{"token_usage", {{"total", 3}}}},
        };
        QCOMPARE(textForm(message),
                 QStringLiteral("ChatMessage(id: m1, role: MessageRole.assistant, content: 好的, "
                                "createdAt: 2024-05-01 10:03:04.005, sessionId: s1, "
                                "metadata: {token_usage: {total: 3}}, synced: SyncStatus.notSynced)"));
        const ChatSession session{.id = "s1", .title = "t", .isPinned = true, .synced = SyncStatus::synced};
        QCOMPARE(textForm(session), "ChatSession(id: s1, title: t, createdAt: null, updatedAt: null, "
                                    "isPinned: true, metadata: null, synced: SyncStatus.synced)");
        const AgentMemory memory{.id = "k1", .type = MemoryType::working, .content = "c", .importance = 1.0};
        QCOMPARE(textForm(memory), "AgentMemory(id: k1, type: MemoryType.working, content: c, sessionId: null, "
                                   "createdAt: null, expiresAt: null, importance: 1.0, accessCount: null, "
                                   "lastAccessed: null, metadata: null, synced: SyncStatus.notSynced)");
        const AgentState state{.id = defaultAgentStateId, .userPreferences = Json{{"a", 1}}};
        QCOMPARE(textForm(state), "AgentState(id: agent_state_default, currentIntent: null, contextSummary: null, "
                                  "userPreferences: {a: 1}, emotionState: null, conversationStage: null, "
                                  "updatedAt: null, metadata: null)");
    }

    // The key names are mixed, createdAt beside session_id and access_count, and readers of these
    // maps depend on each spelling. Unset values are written as null, the sync mark is not part of
    // the maps, and times carry no offset.
    void mapFormsUseTheirOwnKeys()
    {
        const QDateTime at = local("2024-05-01T10:03:04.005");
        const ChatMessage message{.id = "m1", .role = MessageRole::user, .content = "问", .createdAt = at,
                                  .sessionId = "s1"};
        QCOMPARE(json::toBytes(toJson(message)),
                 R"({"id":"m1","role":"user","content":"问","createdAt":"2024-05-01T10:03:04.005",)"
                 R"("session_id":"s1","metadata":null})");
        const ChatSession session{.id = "s1", .title = "t", .updatedAt = at};
        QCOMPARE(json::toBytes(toJson(session)),
                 R"({"id":"s1","title":"t","createdAt":null,"updatedAt":"2024-05-01T10:03:04.005",)"
                 R"("is_pinned":false,"metadata":null})");
        const AgentMemory memory{.id = "k1", .type = MemoryType::episodic, .content = "c", .sessionId = "s1",
                                 .importance = 0.8, .accessCount = 2};
        QCOMPARE(json::toBytes(toJson(memory)),
                 R"({"id":"k1","type":"episodic","content":"c","session_id":"s1","createdAt":null,)"
                 R"("expiresAt":null,"importance":0.8,"access_count":2,"last_accessed":null,"metadata":null})");
    }

    void rowsMapFlagsTimesAndNulls()
    {
        // The count 1714528984005 is 02:03:04.005 UTC, hence 10:03:04.005 local. Metadata in a row
        // goes through the loose decoding too, and a null sync mark counts as not synced.
        const auto message = messageFromRow(row({{"id", "m1"}, {"session_id", "s1"}, {"role", "tool"},
                                                 {"content", "x"}, {"created_at", QVariant(qint64(1714528984005))},
                                                 {"metadata", "{n: 3}"}, {"is_synced", QVariant()}}));
        QVERIFY(message);
        QCOMPARE(message->role, MessageRole::tool);
        QCOMPARE(dateTimeText(*message->createdAt), "2024-05-01 10:03:04.005");
        QCOMPARE(message->metadata->dump(), R"({"n":"3"})");
        QCOMPARE(message->synced, SyncStatus::notSynced);

        // A role or type that is not known gives no record at all, so callers must check the
        // result before using it.
        QVERIFY(!messageFromRow(row({{"id", "m2"}, {"role", "robot"}, {"content", "x"}})));
        QVERIFY(!memoryFromRow(row({{"id", "k2"}, {"type", "longterm"}, {"content", "x"}})));

        // When the row has a last_activity column, its 5000 replaces the update time of 1000. The
        // flag value 2 is not taken as pinned.
        const ChatSession session = sessionFromRow(row({{"id", "s1"}, {"title", "t"}, {"created_at", QVariant()},
                                                        {"updated_at", QVariant(qint64(1000))},
                                                        {"is_pinned", 2}, {"is_synced", 1},
                                                        {"last_activity", QVariant(qint64(5000))}}));
        QVERIFY(!session.createdAt);
        QCOMPARE(session.updatedAt->toMSecsSinceEpoch(), 5000);
        QVERIFY(!session.isPinned);
        QCOMPARE(session.synced, SyncStatus::synced);

        // A null importance stays empty and is not turned into a default here; a null session id
        // likewise stays empty and does not become an empty text.
        const auto memory = memoryFromRow(row({{"id", "k1"}, {"type", "semantic"}, {"content", "x"},
                                               {"session_id", QVariant()}, {"importance", QVariant()},
                                               {"access_count", 4}}));
        QVERIFY(memory);
        QVERIFY(!memory->sessionId);
        QVERIFY(!memory->importance);
        QCOMPARE(memory->accessCount, 4);
    }

    // Preferences have to be a JSON object. Null, empty text, broken JSON and a list all leave the
    // field empty.
    void agentStatePreferencesMustBeAnObject_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("present");
        QTest::newRow("object") << QVariant(R"({"tool_preferences":{}})") << true;
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("not json") << QVariant("{oops") << false;
        QTest::newRow("list") << QVariant("[1]") << false;
    }
    void agentStatePreferencesMustBeAnObject()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, present);
        // The state itself is returned even when its preferences cannot be read, so just that one
        // field is lost.
        const AgentState state = agentStateFromRow(row({{"id", "agent_state_default"}, {"user_preferences", stored}}));
        QCOMPARE(state.userPreferences.has_value(), present);
    }
};

// A main function without a graphical application is enough, as these tests use no windows.
QTEST_GUILESS_MAIN(TestChatRecords)
#include "tst_chat_records.moc"
