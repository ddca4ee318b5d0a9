/*
 * Builds a scrolling page of themed panels and fills its two variable parts, the example cards and
 * the contact line, from content_. The constructor creates the widgets, shows the built-in
 * content, and then gives content_ and a redraw callback to loadHelpContent. showContent() writes
 * through examples_ and contact_, so addSections() and contactCard() must run before it. Taps open
 * another page, pass an address to openUrl, or go through copy(), which fills the clipboard and
 * shows a message.
 */
#include "ui/info/help_page.h"

#include "app/texts/app_localizations.h"
#include "app/texts/site_address.h"
#include "assistant/tool_registry.h"
#include "core/clock.h"
#include "ui/info/collapsible_section.h"
#include "ui/info/community_page.h"
#include "ui/info/course_page.h"
#include "ui/info/help_page_entries.h"
#include "ui/info/info_page_parts.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int kMessageMs = 4000;
// A press held this long copies while the button is still down; a shorter one copies on release.
constexpr int kLongPressMs = 500;
constexpr qreal kBodyLineHeight = 1.6;

// The contact line: a tap copies it, and so does holding the button down.
class ContactRow : public QWidget
{
public:
    // The clock is kept by reference and must outlive the row. The copy callback is called without
    // a test, so it must not be empty.
    ContactRow(Clock &clock, std::function<void()> copy, QWidget *parent)
        : QWidget(parent), clock_(clock), copy_(std::move(copy))
    {
        setObjectName(QStringLiteral("contactRow"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A left press starts the long-press timer. Whichever comes first, the timer or the release,
    // decides which handler copies.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        held_ = false;
        pressTimer_ = clock_.singleShot(kLongPressMs, this, [this] {
            // Zero tells the release handler that no timer is pending, so it does not cancel one
            // that has already fired.
            pressTimer_ = 0;
            // Remembers that this press has already copied, so that the release ending it does not
            // copy again.
            held_ = true;
            copy_();
        });
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // A release after 200 ms finds the timer pending, cancels it and copies below. After 700
        // ms the timer has already copied at 500 ms, and held_ blocks a second copy.
        if (pressTimer_) {
            clock_.cancel(pressTimer_);
            pressTimer_ = 0;
        }
        // A short press that is dragged off the row before release copies nothing.
        if (!held_ && rect().contains(event->position().toPoint()))
            copy_();
        held_ = false;
    }

private:
    Clock &clock_;
    std::function<void()> copy_;
    // The pending long-press timer, or 0 when there is none.
    Clock::TimerId pressTimer_ = 0;
    // True from the moment the long press copies until the button is released.
    bool held_ = false;
};

// Makes one card whose whole surface is the click target. It only displays the prompt; what a
// click copies is decided by the callback the caller passes in.
QWidget *exampleCard(const HelpExample &prompt, std::function<void()> copy, QWidget *parent)
{
    auto *card = new info::Panel({&AppTheme::surface, &AppTheme::outlineVariant, 1.0, 10}, parent);
    card->setObjectName(QStringLiteral("exampleCard"));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 12, 10);
    row->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *label = info::label(prompt.label, 12, 700, &AppTheme::primary, card);
    label->setObjectName(QStringLiteral("exampleLabel"));
    texts->addWidget(label);
    auto *example = info::label(prompt.example, 14, 400, &AppTheme::onSurface, card);
    example->setObjectName(QStringLiteral("exampleText"));
    texts->addWidget(example);
    row->addLayout(texts, 1);
    row->addWidget(info::icon(material::copy, 18, &AppTheme::onSurfaceVariant, card), 0, Qt::AlignVCenter);
    onClick(card, std::move(copy));
    return card;
}

}  // namespace

QList<HelpExample> defaultExamplePrompts()
{
    return {
        {QStringLiteral("四柱八字分析"), QStringLiteral("帮我排一下八字，我是1990年5月15日12时上海市出生的，男")},
        {QStringLiteral("大六壬起课"), QStringLiteral("用大六壬看一下今天适合出行吗")},
        {QStringLiteral("奇门遁甲起局"), QStringLiteral("帮我看一下奇门遁甲的盘，看看事业方向")},
        {QStringLiteral("六爻起卦"), QStringLiteral("帮我起一卦，看看这件事能不能成")},
        {QStringLiteral("财运分析"), QStringLiteral("我是1985年农历三月初五6:35出生的，女，看看今年财运")},
        {QStringLiteral("择时择方"),
         QStringLiteral("我明天要去谈一笔重要的生意，帮我用奇门遁甲看看什么时辰出发最吉、应该往哪个方向走")},
        {QStringLiteral("择日"), QStringLiteral("我下个月打算开一家中餐店，你帮我挑一个好日子开业")},
        {QStringLiteral("印度占星"),
         QStringLiteral("用印度占星帮我分析星盘，我是1990年5月15日12时20分出生的，上海，男（出生时间越精确越好）")},
    };
}

// content_ starts with the default prompts and a contact line, so the page can be drawn in full
// without an answer from the server.
HelpPage::HelpPage(Dependencies deps, QWidget *parent)
    : QWidget(parent), deps_(std::move(deps)),
      content_{defaultExamplePrompts(), QStringLiteral("微信: ") + groupOwnerWeChatId()}
{
    setObjectName(QStringLiteral("HelpPage"));
    setAutoFillBackground(true);
    QVBoxLayout *column = info::scrollingPage(this, deps_.texts.help());
    column->addWidget(headerCard());
    column->addWidget(pageCard(material::school, QStringLiteral("大六壬系统实战课程 · 新课上线"),
                               QStringLiteral("从基础到实战断课 · 直播+录播+长期答疑"), "courseBanner"));
    column->addWidget(pageCard(material::group, QStringLiteral("加入学习交流群"),
                               QStringLiteral("扫码加入社群，与传统文化爱好者一起交流学习"), "communityCard"));
    addSections(column);
    column->addWidget(contactCard());
    column->addWidget(footer());
    column->addStretch(1);
    // Draws the defaults at once, so the examples and the contact line are not blank while the
    // server content is loading.
    showContent();
    // Comes last because the callback runs showContent(), which uses the layout and label created
    // by the builder calls above.
    loadHelpContent(deps_.backend, this, content_, [this] { showContent(); });
}

QWidget *HelpPage::headerCard()
{
    const AppLocalizations &t = deps_.texts;
    // The Look values are positional: fill, border, fill opacity, corner radius. Here std::nullopt
    // means no border, and the fill is painted at 55 percent opacity with a radius of 16.
    auto *card = new info::Panel({&AppTheme::primaryContainer, std::nullopt, 0.55, 16}, this);
    card->setObjectName(QStringLiteral("headerCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(info::icon(material::spark, 26, &AppTheme::primary, card));
    title->addWidget(info::label(t.appTagline(), 19, 700, &AppTheme::onSurface, card), 1);
    layout->addLayout(title);
    layout->addWidget(info::paragraph(t.introduction(), 14, kBodyLineHeight, &AppTheme::onSurface, card));
    for (const auto &[heading, text] : {std::pair{t.chartEnginesTitle(), t.chartEnginesText()},
                                        std::pair{t.principlesOfDivination(), t.principlesOfDivinationText()}}) {
        layout->addSpacing(6);
        layout->addWidget(info::label(heading, 15, 700, &AppTheme::primary, card));
        layout->addWidget(info::paragraph(text, 14, kBodyLineHeight, &AppTheme::onSurface, card));
    }
    return card;
}

// The name has two uses: it is the card's object name, and it selects the page a click opens.
// "courseBanner" leads to CoursePage and any other name to CommunityPage, so renaming the banner
// also means changing the comparison below.
QWidget *HelpPage::pageCard(char32_t icon, const QString &title, const QString &subtitle, const char *name)
{
    auto *card = new info::Panel({&AppTheme::surfaceContainer, &AppTheme::outlineVariant, 1.0, 14}, this);
    card->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 12, 14);
    row->setSpacing(14);
    row->addWidget(info::icon(icon, 28, &AppTheme::primary, card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(info::label(title, 15, 700, &AppTheme::onSurface, card));
    texts->addWidget(info::label(subtitle, 13, 400, &AppTheme::onSurfaceVariant, card));
    row->addLayout(texts, 1);
    row->addWidget(info::icon(material::chevronRight, 24, &AppTheme::onSurfaceVariant, card));
    // Compared once here, so the click handler keeps a bool and not the caller's character
    // pointer.
    const bool course = qstrcmp(name, "courseBanner") == 0;
    // A new page object is created for each click, with the same clock and clipboard as this page.
    onClick(card, [this, course] {
        if (course)
            openPage(this, new CoursePage(deps_.clock, deps_.clipboard));
        else
            openPage(this, new CommunityPage(deps_.clock, deps_.clipboard));
    });
    return card;
}

// Puts all sections into one shared panel. Each section is created by the add helper, which
// returns its entry layout for the code that follows to fill, so the order of the add calls is the
// order on screen.
void HelpPage::addSections(QVBoxLayout *column)
{
    const AppLocalizations &t = deps_.texts;
    auto *sections = new info::Panel({&AppTheme::surfaceContainer, &AppTheme::outlineVariant, 1.0, 14}, this);
    auto *list = new QVBoxLayout(sections);
    list->setContentsMargins(0, 4, 0, 4);
    list->setSpacing(0);
    // Sections start collapsed unless the third argument is true, which only the quick start
    // passes.
    auto add = [&](char32_t icon, const QString &title, bool expanded = false) {
        auto *section = new CollapsibleSection(icon, title, expanded, sections);
        list->addWidget(section);
        return section->entries();
    };
    auto body = [&](const QString &text, ThemeRole role = &AppTheme::onSurface) {
        return info::paragraph(text, 14, kBodyLineHeight, role, sections);
    };

    add(material::rules, t.studyGuidelines())->addWidget(body(t.firstReadingText()));

    QVBoxLayout *start = add(material::rocket, t.quickStart(), true);
    const QString steps[] = {t.quickStartRegisterStep(), t.naturalLanguageExample(), t.autoSelectSystemHint()};
    // The bound is the length of steps and has to change with it. Indexes 0 to 2 are shown as
    // numbers 1 to 3.
    for (int i = 0; i < 3; ++i)
        start->addWidget(help::step(i + 1, steps[i], sections));

    QVBoxLayout *systems = add(material::explore, t.supportedStudySystems());
    struct System
    {
        // Used only for the filter below and not displayed; the three strings are what the card
        // shows.
        const char *key;
        QString name, second, third;
    };
    const System cards[] = {
        {"bazi", t.baziFourPillars(), t.birthDateTimeGenderRequirement(), t.optionalBirthLocationHint()},
        {"liuren", t.daLiuRen(), t.daLiuRenDefaultTime(), t.specifyTimeHint()},
        {"qimen", t.qiMenDunJia(), t.qiMenDefaultTime(), t.chartMethodsHint()},
        {"liuyao", t.liuYaoSixLine(), t.liuYaoDefaultTime(), t.autoCastHint()},
        {"qizheng", t.qiZhengSiYu(), t.currentCelestialDefault(), t.starChartAnalysisHint()},
        {"jyotish", t.vedicAstrology(), t.baziRequirement(), t.optionalBirthLocationHint()},
        {"tieban", t.tieBanShenShu(), t.birthDateTimeGenderRequirement(), t.tieBanShenShuDescription()},
    };
    for (const System &card : cards) {
        const QString key = QString::fromLatin1(card.key);
        // The "bazi" card is shown without asking isChartSystemEnabled; each other card appears
        // only when that call accepts its key.
        if (key == QLatin1String("bazi") || isChartSystemEnabled(key))
            systems->addWidget(help::systemCard(card.name, card.second, card.third, sections));
    }

    QVBoxLayout *sources = add(material::library, t.classicalSources());
    sources->addWidget(body(t.classicalTextsIntro()));
    sources->addWidget(help::bookEntry(t.xinghaiCilinTitle(), t.xinghaiCilinDescription(), sections));
    sources->addWidget(help::bookEntry(t.jiYingQianTitle(), t.jiYingQianDescription(), sections));
    sources->addWidget(info::paragraph(t.remainingSetsHint(), 13, 1.5, &AppTheme::faintText, sections));

    QVBoxLayout *tips = add(material::lightbulb, t.helpTips());
    // Only the first entry spells out std::pair. That fixes the element type of the list, and the
    // remaining braces are converted to it.
    for (const auto &[label, value] :
         {std::pair{t.useNaturalLanguage(), t.noTerminologyNeeded()}, {t.lunarCalendarSupport(), t.lunarDateHint()},
          {t.multiTurnAnalysis(), t.followUpHint()}, {t.multiSessionManagement(), t.multiSessionHint()},
          {t.helpShareConversation(), t.shareHint()}})
        tips->addWidget(help::labelRow(material::check, label, value, sections));

    // Keeps just the entry layout. It stays empty here, and showContent() fills it and later
    // refills it.
    examples_ = add(material::chat, t.commonExamples());

    QVBoxLayout *advanced = add(material::tune, t.helpAdvanced());
    for (const auto &[label, value] :
         {std::pair{t.specifyStudySystem(), t.specifyStudySystemHint()},
          {t.specifyChartParameters(), t.chartPreferencesHint()}, {t.lunarTime(), t.lunarCalendarSupportHint()},
          {t.solarTimeCorrection(), t.solarTimeCorrectionHint()}, {t.multiAngleAnalysis(), t.crossVerifyHint()},
          {t.helpChartSettings(), t.helpChartSettingsHint()}})
        advanced->addWidget(help::labelRow(material::starIcon, label, value, sections));

    QVBoxLayout *invite = add(material::gift, t.inviteFriends());
    invite->addWidget(body(t.inviteToSubscribeHint()));
    invite->addWidget(info::label(t.cashCommissionHint(), 14, 700, &AppTheme::primary, sections));
    const QString inviteSteps[] = {t.shareReferralLinkHint(), t.signUpWithLinkHint(), t.subscribeRewardHint()};
    // As with the quick start, the bound must match the number of strings in inviteSteps.
    for (int i = 0; i < 3; ++i)
        invite->addWidget(help::step(i + 1, inviteSteps[i], sections));

    column->addWidget(sections);
}

QWidget *HelpPage::contactCard()
{
    const AppLocalizations &t = deps_.texts;
    auto *card = new info::Panel({&AppTheme::primaryContainer, std::nullopt, 0.4, 14}, this);
    card->setObjectName(QStringLiteral("contactCard"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(10);
    layout->addWidget(info::label(t.needMoreHelp(), 15, 700, &AppTheme::onSurface, card));

    // The callback reads content_.contactText when it runs, so after the server replaces the
    // contact line a tap copies the new text.
    auto *row = new ContactRow(deps_.clock, [this] { copy(content_.contactText, deps_.texts.copied()); }, card);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    rowLayout->addWidget(info::icon(material::forum, 18, &AppTheme::primary, row));
    // Created empty; showContent() sets the text, both for the defaults and after a reload.
    contact_ = info::label(QString(), 14, 400, &AppTheme::onSurface, row);
    contact_->setObjectName(QStringLiteral("contactText"));
    // Lets presses on the text reach ContactRow, whose press and release handlers do the copying.
    contact_->setAttribute(Qt::WA_TransparentForMouseEvents);
    rowLayout->addWidget(contact_, 1);
    layout->addWidget(row);

    auto *site = info::label(t.website(), 14, 400, &AppTheme::primary, card);
    site->setObjectName(QStringLiteral("websiteLink"));
    QFont underlined = site->font();
    underlined.setUnderline(true);
    site->setFont(underlined);
    // Chosen once, when the card is built: the locale name "zh" gives the application's address,
    // while any other, such as "en", gives the maker's. A click copies the address and does not
    // open it.
    const QString address = t.localeName() == QLatin1String("zh") ? appSiteAddress() : makerSiteAddress();
    onClick(site, [this, address] { copy(address, deps_.texts.websiteCopied()); });
    layout->addWidget(site);
    return card;
}

QWidget *HelpPage::footer()
{
    // The last argument turns wrapping off, so the record number stays on one line.
    auto *record = info::label(icpRecordNumber(), 12, 400, &AppTheme::faintText, this, false);
    record->setObjectName(QStringLiteral("icpFooter"));
    record->setAlignment(Qt::AlignCenter);
    record->setContentsMargins(0, 8, 0, 8);
    onClick(record, [this] { deps_.openUrl(QUrl(icpLookupAddress())); });
    return record;
}

// Redraws both variable parts from content_. It can be called repeatedly, because the old example
// cards are removed before new ones are added.
void HelpPage::showContent()
{
    // takeAt() hands the item over to this loop and returns null once the layout is empty. The
    // widget needs its own delete, since deleting a layout item does not delete the widget it
    // manages.
    while (QLayoutItem *item = examples_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const HelpExample &prompt : content_.examples) {
        // The example is captured by value, because content_ may be replaced while the card
        // exists. The message repeats the copied text after a full-width colon.
        examples_->addWidget(exampleCard(prompt, [this, example = prompt.example] {
                                 copy(example, deps_.texts.copied() + QStringLiteral("：") + example);
                             },
                                         examples_->parentWidget()));
    }
    contact_->setText(content_.contactText);
}

// Shared by the examples, the contact line and the website link. The text goes to the clipboard
// first, then the message is shown for kMessageMs.
void HelpPage::copy(const QString &text, const QString &message)
{
    deps_.clipboard.setText(text);
    MessageBar::show(this, message, kMessageMs, deps_.clock);
}
