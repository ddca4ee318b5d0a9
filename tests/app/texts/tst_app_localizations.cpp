/*
 * Checks the wording of the text sets against literal expected strings. A table of cases pairs a
 * call on AppLocalizations with its result in five languages; the data function runs each case
 * against each language's text set and stores the actual and expected text as one row, which the
 * test function then compares. A separate test compares the two Chinese sets directly. The column
 * order of the expected texts must stay that of the locale array, as nothing but the index joins
 * them.
 */
#include "app/texts/app_localizations_delegate.h"
#include "app/texts/site_address.h"

#include <QTest>
#include <array>
#include <functional>

namespace {

// Locales in the column order of the catalogue: English, Japanese, Korean,
// Traditional Chinese, Simplified Chinese.
const std::array<AppLocale, 5> locales{AppLocale("en"), AppLocale("ja"), AppLocale("ko"), AppLocale("zh", "Hant"),
                                       AppLocale("zh")};

// One message call with its result in every language. A new case needs only a new entry in
// textCases(), since the rows are generated from it.
struct TextCase {
    // Becomes the second half of the row's tag, after the locale name, so it should tell the cases
    // apart in a failure report.
    const char *name;
    // The entries are generic lambdas; the signature here makes their `auto &t` a const
    // AppLocalizations, so a case can call const methods only.
    std::function<QString(const AppLocalizations &)> text;
    // Indexed like `locales`. An entry with fewer than five texts still compiles and leaves the
    // rest empty, which then shows up as a failed comparison in the last languages.
    std::array<QString, 5> expected;
};

// The product name, shared by the Chinese expectations that contain it: the subtitle is this name
// alone, the tagline and the introduction begin with it.
const QString orvessa = QStringLiteral("Orvessa");

// Returns the cases by reference to a static built on the first call, so going through them once
// per language builds the strings and lambdas only once.
const std::vector<TextCase> &textCases()
{
    // The cases pin the places where the languages part. English has no singular form ("1
    // messages") and puts the month first (3/7/2025 is 7 March). Numbers carry no grouping, and
    // values passed as text appear unchanged, so "87.50" keeps its last zero. An empty value
    // leaves the surrounding words, including the trailing space of "Found ". Simplified Chinese
    // sometimes uses other words than Traditional, not just other characters, as in "study", and
    // its website line alone expects appSiteAddress() where the other four expect
    // makerSiteAddress().
    static const std::vector<TextCase> cases{
        {"one message, no singular", [](auto &t) { return t.messageCount(1); },
         {"1 messages", "1件のメッセージ", "1개 메시지", "1 條訊息", "1 条消息"}},
        {"no messages", [](auto &t) { return t.messageCount(0); },
         {"0 messages", "0件のメッセージ", "0개 메시지", "0 條訊息", "0 条消息"}},
        {"users total", [](auto &t) { return t.usersTotal(12); },
         {"12 users total", "12人のユーザー", "총 12명의 사용자", "共 12 個用戶", "共 12 个用户"}},
        {"seven digits without grouping", [](auto &t) { return t.loadedRecords(1234567, 7654321); },
         {"Loaded 1234567 / 7654321 records", "1234567 / 7654321 件を読み込み済み", "1234567 / 7654321건 로드됨",
          "已載入 1234567 / 7654321 條", "已加载 1234567 / 7654321 条"}},
        {"cooling days", [](auto &t) { return t.coolingPeriodHint(7); },
         {"7-day cooling period; becomes withdrawable after it ends", "7日間の冷却期間あり、終了後に引き出し可能になります",
          "7일 대기 기간 후 출금 가능합니다", "冷卻期 7 天，過冷卻期後轉為可提現", "冷却期 7 天，过冷却期后转为可提现"}},
        {"full date", [](auto &t) { return t.fullDate(2025, 3, 7); },
         {"3/7/2025", "2025年3月7日", "2025년 3월 7일", "2025年3月7日", "2025年3月7日"}},
        {"year and month", [](auto &t) { return t.yearMonth(2025, 3); },
         {"3 2025", "2025年3月", "2025년 3월", "2025年3月", "2025年3月"}},
        {"month label", [](auto &t) { return t.monthLabel(3); }, {"Month 3", "3月", "3월", "3月", "3月"}},
        {"download progress", [](auto &t) { return t.downloadProgress("1.5", "20.0"); },
         {"Downloading... 1.5 / 20.0 MB", "ダウンロード中... 1.5 / 20.0 MB", "다운로드 중... 1.5 / 20.0 MB",
          "正在下載... 1.5 / 20.0 MB", "正在下载... 1.5 / 20.0 MB"}},
        {"cache hit rate", [](auto &t) { return t.cacheHitRate("87.50"); },
         {"Cache hit rate: 87.50%", "キャッシュヒット率：87.50%", "캐시 적중률: 87.50%", "緩存命中率: 87.50%",
          "缓存命中率: 87.50%"}},
        {"similarity", [](auto &t) { return t.similarity("92.3"); },
         {"Similarity: 92.3%", "類似度：92.3%", "유사도: 92.3%", "相似度: 92.3%", "相似度: 92.3%"}},
        {"results", [](auto &t) { return t.resultCount("5"); },
         {"Results: 5", "結果：5件", "결과: 5건", "結果數量: 5", "结果数量: 5"}},
        {"found, empty value", [](auto &t) { return t.foundCount(""); },
         {"Found ", "件の結果が見つかりました", "을(를) 찾았습니다", "找到 ", "找到 "}},
        {"minimum withdrawal", [](auto &t) { return t.minimumWithdrawalHint("¥100"); },
         {"Minimum ¥100 to withdraw; admin processes within 3 business days via your chosen method",
          "¥100以上で引き出し可能。申請後3営業日以内に選択した方法で送金されます",
          "¥100 이상 출금 가능; 신청 후 3영업일 이내 선택한 방법으로 이체됩니다",
          "滿 ¥100 可提現；申請後管理員會在 3 個工作天內通過所選方式轉帳",
          "满 ¥100 可提现；申请后管理员会在 3 个工作日内通过所选方式转账"}},
        {"friend purchase share", [](auto &t) { return t.friendPurchaseShare("10%"); },
         {"Friend gets 10% of their purchase", "友達は購入の 10% を追加獲得", "친구 구매의 10% 추가 획득",
          "好友額外得購買的 10%", "好友额外得购买的 10%"}},
        {"your purchase share", [](auto &t) { return t.yourPurchaseShare("10%"); },
         {"You earn 10% of friend's purchase", "友達の購入の 10% を獲得", "친구 구매의 10% 획득", "你得好友購買的 10%",
          "你得好友购买的 10%"}},
        {"friend signup share", [](auto &t) { return t.friendSignupBonusShare("5%"); },
         {"Friend gets 5% of the signup bonus", "友達は登録ボーナスの 5% を獲得", "친구 가입 보너스의 5% 획득",
          "好友得註冊基數的 5%", "好友得注册基数的 5%"}},
        {"your signup share", [](auto &t) { return t.yourSignupBonusShare("5%"); },
         {"You earn 5% of the signup bonus", "登録ボーナスの 5% を獲得", "가입 보너스의 5% 획득", "你得註冊基數的 5%",
          "你得注册基数的 5%"}},
        {"save", [](auto &t) { return t.save(); }, {"Save", "保存", "저장", "保存", "保存"}},
        {"theme", [](auto &t) { return t.theme(); }, {"Theme", "テーマ", "테마", "主題", "主题"}},
        {"dark", [](auto &t) { return t.darkTheme(); }, {"Dark", "ダーク", "다크", "夜間模式", "夜间模式"}},
        {"light", [](auto &t) { return t.lightTheme(); }, {"Light", "ライト", "라이트", "日間模式", "日间模式"}},
        {"follow system", [](auto &t) { return t.followSystem(); },
         {"Follow System", "システムに従う", "시스템 따르기", "跟隨系統", "跟随系统"}},
        {"application subtitle", [](auto &t) { return t.appSubtitle(); },
         {"Chinese & Vedic Astrology", "中国・インド占術", "중국·인도 점성술", orvessa, orvessa}},
        {"tagline", [](auto &t) { return t.appTagline(); },
         {"Your Life Mentor", "あなたの人生の良き師匠", "당신의 인생 멘토", orvessa + "：你的人生良師益友",
          orvessa + "：你的人生良师益友"}},
        {"personalised analysis", [](auto &t) { return t.personalizedAnalysisHint(); },
         {"For personalized fortune analysis", "個別運勢分析に使用", "개인 맞춤 운세 분석용", "用於個性化運勢分析",
          "用于个性化天象分析"}},
        {"daily discussion", [](auto &t) { return t.dailyFortuneDiscussion(); },
         {"Daily Fortune Discussion", "今日の運勢について相談", "오늘의 운세 상담", "每日運勢探討", "每日天象探讨"}},
        {"study", [](auto &t) { return t.study(); }, {"Study", "占術", "점술", "術數", "传统文化"}},
        {"no terminology needed", [](auto &t) { return t.noTerminologyNeeded(); },
         {"No need to know metaphysics terminology, just say what you want to know",
          "術数の専門用語を知る必要はありません。知りたいことをそのままお伝えください",
          "명리학 용어를 몰라도 궁금한 것을 자연스럽게 말하면 됩니다", "不需要懂術數術語，直接說你想了解的事",
          "不需要懂排盘术语，直接说你想了解的事"}},
        {"units", [](auto &t) { return t.usersUnit() + "|" + t.tokensUnit() + "|" + t.stepUnit() + "|" + t.id(); },
         {"users|tokens|step|ID", "ユーザー|トークン|ステップ|ID", "명|토큰|단계|ID", "人|tokens|步|ID",
          "人|tokens|步|ID"}},
        {"default time of the three casting systems",
         [](auto &t) { return t.liuYaoDefaultTime() + "|" + t.qiMenDefaultTime() + "|" + t.daLiuRenDefaultTime(); },
         {"Uses current time by default|Uses current time by default|Uses current time by default",
          "既定では現在時刻で立卦します|既定では現在時刻で立局します|既定では現在時刻で立課します",
          "기본적으로 현재 시각으로 괘를 세웁니다|기본적으로 현재 시각으로 국을 세웁니다|기본적으로 현재 시각으로 과를 세웁니다",
          "默認使用當前時間起卦|默認使用當前時間起局|默認使用當前時間起課",
          "默认使用当前时间起卦|默认使用当前时间起局|默认使用当前时间起课"}},
        {"website", [](auto &t) { return t.website(); },
         {"Website: " + makerSiteAddress(), "ウェブサイト：" + makerSiteAddress(), "웹사이트: " + makerSiteAddress(),
          "官網: " + makerSiteAddress(), "官网: " + appSiteAddress()}},
        {"introduction", [](auto &t) { return t.introduction(); },
         {"This is not an ordinary chat app, nor simply a large language model interface. It is a trusted mentor "
          "available whenever you face life's uncertainties, combining millennia of traditional Chinese and Vedic "
          "metaphysics wisdom with modern AI technology.",
          "これは一般的なチャットアプリでも、単なる大規模言語モデルの対話ツールでもありません。人生の悩みに直面したとき、"
          "いつでもそばにいて導いてくれる良き師匠です。東洋伝統術数の数千年にわたる知恵と、現代のAI技術を融合しています。",
          "이것은 일반적인 채팅 앱도, 단순한 대형 언어 모델 도구도 아닙니다. 인생의 고민에 직면했을 때 언제나 곁에서 "
          "이끌어주는 스승이자 친구입니다. 동양 전통 술수의 수천 년 지혜와 현대 AI 기술을 융합했습니다.",
          orvessa + "並非一般的聊天軟件，也非單純的大模型對話工具。它是一位在你人生困惑時隨時待命的良師益友，"
                    "融合了東方傳統術數千年的智慧結晶與現代人工智能技術。",
          orvessa + "并非一般的聊天软件，也非单纯的大模型对话工具。它是一位在你人生困惑时随时待命的良师益友，"
                    "融合了东方传统术数千年的智慧结晶与现代人工智能技术。"}},
    };
    return cases;
}

} // namespace

class TestAppLocalizations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before the test function of the same name without "_data", then runs that
    // function once per row added here.
    void messagesGiveTheirTextInEveryLanguage_data()
    {
        // The column names must match the names given to QFETCH below, which finds the values by
        // them at run time.
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        for (size_t language = 0; language < locales.size(); ++language) {
            // Resolved once per language and used for all of its rows. The message texts are
            // evaluated here and stored as QStrings, so the rows do not need the text set later.
            const auto texts = resolveAppLocalizations(locales[language]);
            // Tags come out like "zh_Hant: save", which names both the language and the case when
            // a row fails.
            for (const TextCase &textCase : textCases())
                QTest::addRow("%s: %s", qPrintable(texts->localeName()), textCase.name)
                    << textCase.text(*texts) << textCase.expected[language];
        }
    }
    void messagesGiveTheirTextInEveryLanguage()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        // A mismatch fails this row only; the remaining rows still run, so one run shows every
        // differing text.
        QCOMPARE(actual, expected);
    }

    // Looks at both sides of the relation: a message with the same characters in both scripts must
    // match, and messages with different characters must each keep their own, so a Traditional
    // text that is lost and replaced by the Simplified one is noticed.
    void traditionalSetFallsBackToSimplifiedOnlyWhereTheTextsAreEqual()
    {
        const auto traditional = resolveAppLocalizations(AppLocale("zh", "Hant"));
        const auto simplified = resolveAppLocalizations(AppLocale("zh"));
        // Both sets write this one as 保存, so equality is right whether or not the Traditional set
        // has its own copy.
        QCOMPARE(traditional->save(), simplified->save());
        // Neither this message nor the conversation label below is in the table of cases, so these
        // lines are their only check here.
        QCOMPARE(traditional->qiMenDunJia(), QStringLiteral("奇門遁甲"));
        QCOMPARE(simplified->qiMenDunJia(), QStringLiteral("奇门遁甲"));
        QCOMPARE(traditional->newConversationLabel(), QStringLiteral("新對話"));
        QCOMPARE(simplified->newConversationLabel(), QStringLiteral("新对话"));
    }
};

// The guiless main creates a QCoreApplication, enough for comparing strings, so no display is
// needed. The .moc include that follows is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
