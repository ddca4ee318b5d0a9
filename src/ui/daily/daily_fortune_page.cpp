/*
 * Lays out one fortune report as a scrolling column of cards, built once in the constructor.
 * Sections without data are left out, while the score header, the explanation and the two buttons
 * are there for each report. Colours that depend on the theme travel as roles, functions that take
 * a theme and return a colour, and code that runs later captures copies rather than the report.
 * Opening and closing the basis panel goes through one stored toggle, shared by a click on its
 * head and by setBasisExpanded. Both buttons end the page through closePageWith, each with its own
 * text as the result.
 */
#include "ui/daily/daily_fortune_page.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/daily/daily_colours.h"
#include "ui/daily/daily_widgets.h"
#include "ui/daily/fortune_card_texts.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace daily;

namespace {

// The new layout installs itself on the box, so the box must not have a layout yet. The same inset
// goes on all four sides.
QVBoxLayout *paddedColumn(QWidget *box, int inset = 16, int spacing = 0)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);
    return layout;
}

// One titled list of the dos-and-don'ts card: "宜" in green, "忌" in red.
QWidget *adviceList(char32_t icon, const QString &title, QRgb colour, const QList<FortuneAdviceItem> &items,
                    QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The title colour does not depend on the theme, so the constant is wrapped to fit where a
    // colour role is expected.
    layout->addWidget(headerRow(icon, title, fixedColour(QColor(colour)), QFont::Bold, block, 16));
    for (const FortuneAdviceItem &item : items) {
        auto *line = text(QStringLiteral("• ") + item.item, {14, QFont::Normal, bodyText(), 1.5}, block);
        // The left margin sets the bullets in from the edge where the header's icon starts.
        line->setContentsMargins(28, 0, 0, 0);
        layout->addWidget(line);
    }
    return block;
}

// Has no outer margins, so the row that holds several entries is responsible for the space between
// them.
QWidget *luckyEntry(char32_t icon, const QString &label, const QString &value, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    auto *row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new GlyphIcon(icon, 18, accent(), entry));
    row->addWidget(text(label + QStringLiteral("："), {13, QFont::Normal, mutedText()}, entry));
    row->addWidget(text(value, {14, QFont::Medium, bodyText()}, entry));
    return entry;
}

}  // namespace

// An empty body would still give a card with a title, so the callers here test the text first.
QWidget *dailyTextSection(char32_t icon, const QString &title, const QString &body, QWidget *parent)
{
    auto *card = sectionCard(parent);
    auto *layout = paddedColumn(card, 16, 10);
    layout->addWidget(headerRow(icon, title, accent(), QFont::Bold, card));
    layout->addWidget(text(body, {14, QFont::Normal, bodyText(), 1.6}, card));
    return card;
}

DailyFortunePage::DailyFortunePage(const DailyFortuneReport &report, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DailyFortunePage"));
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(pageTitleBar(this, QStringLiteral("我的今日天象运势")));

    // scrollingColumn sets this pointer, so it has to run before the column's parent widget is
    // read and before the lambda below copies the pointer.
    QVBoxLayout *column = nullptr;
    QWidget *scroll = scrollingColumn(this, column);
    QWidget *body = column->parentWidget();
    // Each gap is added right after its card, so a section that is left out takes its gap along
    // and the spacing stays even.
    const auto add = [column](QWidget *item, int gap) {
        column->addWidget(item);
        column->addSpacing(gap);
    };
    add(scoreHeader(report), 12);
    // The two lists alone decide whether this card appears. The lucky colour and direction are
    // drawn inside it and do not bring it up by themselves.
    if (!report.doList.isEmpty() || !report.dontList.isEmpty())
        add(dosAndDonts(report), 12);
    if (report.mingongImpact && !report.mingongImpact->isEmpty())
        add(lifePalace(report), 12);
    if (!report.overview.isEmpty())
        add(dailyTextSection(material::web, QStringLiteral("天象总览"), report.overview, body), 12);
    if (!report.generalAdvice.isEmpty())
        add(dailyTextSection(material::lightbulb, QStringLiteral("今日建议"), report.generalAdvice, body), 12);
    // One of the four parts is enough for the panel. With none of them, basisBody_ stays null and
    // toggleBasis_ stays empty.
    if (!report.starStatus.isEmpty() || !report.moonAnalysis.isEmpty() || !report.specialEvents.isEmpty() ||
        !report.keyHours.isEmpty())
        add(basisPanel(report), 12);
    add(explanation(), 16);
    addButtons(column, report);
    // Takes up the spare height, so a short report keeps its cards together at the top instead of
    // spreading them out.
    column->addStretch(1);
    page->addWidget(scroll, 1);
}

QWidget *DailyFortunePage::scoreHeader(const DailyFortuneReport &report)
{
    const int score = report.overallScore;
    // The role captures the score by value, so it can still be evaluated for another theme after
    // the report is gone.
    const ColourRole colour = [score](const AppTheme &t) { return pageScoreColour(score, t); };
    // The same role, thinned out, also tints the card. A score of 2 thus gives orange stars, an
    // orange level text and an orange tint, and a 3 follows the theme's primary colour throughout.
    auto *card = new TintedCard({faded(colour, 0.12), [](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); },
                                 faded(colour, 0.25), TintedCard::Fade::diagonal, 16},
                                this);
    card->setObjectName(QStringLiteral("ScoreHeader"));
    auto *layout = paddedColumn(card, 20, 6);
    if (!report.date.isEmpty())
        layout->addWidget(text(report.date, {13, QFont::Normal, mutedText()}, card));
    if (!report.title.isEmpty())
        layout->addWidget(text(report.title, {18, QFont::Bold, bodyText()}, card));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *stars = text(scoreStars(score), {28, QFont::Normal, colour}, card);
    stars->setObjectName(QStringLiteral("ScoreStars"));
    // The stars share their row with the level text, so they are set to shrink rather than hold on
    // to their full size.
    stars->setFit(ChartLabel::Fit::shrink);
    row->addWidget(stars);
    auto *level = text(report.overallLevel, {18, QFont::Bold, colour}, card);
    level->setObjectName(QStringLiteral("ScoreLevel"));
    row->addWidget(level, 1, Qt::AlignVCenter);
    layout->addLayout(row);
    layout->addWidget(text(QStringLiteral("基于实时天文星历数据生成"), {11, QFont::Normal, mutedText()}, card));
    return card;
}

QWidget *DailyFortunePage::dosAndDonts(const DailyFortuneReport &report)
{
    auto *card = sectionCard(this);
    card->setObjectName(QStringLiteral("DosAndDonts"));
    auto *layout = paddedColumn(card);
    if (!report.doList.isEmpty())
        layout->addWidget(adviceList(material::checkCircle, QStringLiteral("宜"), kGreen, report.doList, card));
    // The gap belongs between the lists, so it is added only when both are there. A single list
    // starts and ends at the card's own padding.
    if (!report.doList.isEmpty() && !report.dontList.isEmpty())
        layout->addSpacing(12);
    if (!report.dontList.isEmpty())
        layout->addWidget(adviceList(material::blockCircle, QStringLiteral("忌"), kRed, report.dontList, card));
    // Asks only whether a value is set, while the entries below also need it to be non-empty. A
    // set but empty value therefore still brings the divider and a row, which the minimum height
    // keeps at 22 pixels.
    if (report.luckyColor || report.luckyDirection) {
        layout->addSpacing(12);
        layout->addWidget(divider(card));
        layout->addSpacing(12);
        auto *lucky = new QWidget(card);
        lucky->setObjectName(QStringLiteral("LuckyRow"));
        lucky->setMinimumHeight(22);
        auto *row = new QHBoxLayout(lucky);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Remembered for the direction entry, which needs a gap in front only when a colour entry
        // precedes it. A direction alone starts at the left edge.
        const bool colourShown = report.luckyColor && !report.luckyColor->isEmpty();
        if (colourShown)
            row->addWidget(luckyEntry(material::palette, QStringLiteral("幸运色"), *report.luckyColor, lucky));
        if (report.luckyDirection && !report.luckyDirection->isEmpty()) {
            if (colourShown)
                row->addSpacing(12);
            row->addWidget(luckyEntry(material::explore, QStringLiteral("吉方"), *report.luckyDirection, lucky));
        }
        row->addStretch(1);
        layout->addWidget(lucky);
    }
    return card;
}

// Needs mingongImpact to be set, as it is dereferenced at the end without a test. The constructor
// builds this card only when that text exists and is not empty.
QWidget *DailyFortunePage::lifePalace(const DailyFortuneReport &report)
{
    auto *card = new TintedCard({faded(accent(), 0.06), faded(role(&AppTheme::secondary), 0.04),
                                 faded(accent(), 0.15), TintedCard::Fade::diagonal},
                                this);
    card->setObjectName(QStringLiteral("LifePalace"));
    auto *layout = paddedColumn(card, 16, 8);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(headerRow(material::palace, QStringLiteral("我的命宫天象"), accent(), QFont::Bold, card));
    if (report.mingongName && !report.mingongName->isEmpty()) {
        auto *name = chip(*report.mingongName, {12, QFont::Medium, accent()}, faded(accent(), 0.12), {}, card);
        name->setObjectName(QStringLiteral("PalaceChip"));
        header->addWidget(name);
    }
    header->addStretch(1);
    layout->addLayout(header);
    // mingongPalaces only decides whether the sentence appears, and its own text is not shown. The
    // sentence names mingongName, and without one it simply runs on with nothing in that place.
    if (report.mingongPalaces && !report.mingongPalaces->isEmpty()) {
        auto *sentence = text(QStringLiteral("根据您的出生时间推算命宫") + report.mingongName.value_or(QString()) +
                                  QStringLiteral("，今日天象对此宫位的影响："),
                              {12, QFont::Normal, mutedText()}, card);
        sentence->setObjectName(QStringLiteral("PalaceSentence"));
        layout->addWidget(sentence);
    }
    layout->addWidget(text(*report.mingongImpact, {14, QFont::Normal, bodyText(), 1.6}, card));
    return card;
}

// Builds the head and the whole body at once, so that opening the panel later only changes what is
// visible. It stores the body and the toggle in members, which hold one panel, so a page should
// build no more than one.
QWidget *DailyFortunePage::basisPanel(const DailyFortuneReport &report)
{
    auto *panel = new TintedCard({faded(accent(), 0.05), {}, {}}, this);
    panel->setObjectName(QStringLiteral("BasisPanel"));
    auto *layout = paddedColumn(panel, 0);
    // The head is a widget of its own because the click handler is attached to it alone. A click
    // on the text of the open body thus does not close the panel.
    auto *head = new QWidget(panel);
    head->setObjectName(QStringLiteral("BasisHeader"));
    head->setCursor(Qt::PointingHandCursor);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 12, 12, 12);
    headRow->setSpacing(12);
    headRow->addWidget(new GlyphIcon(material::insights, 22, accent(), head));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("展开看依据"), {15, QFont::DemiBold, bodyText()}, head));
    titles->addWidget(text(QStringLiteral("星体状态 · 月亮轨迹 · 特殊天象 · 关键时辰"), {12, QFont::Normal, mutedText()}, head));
    headRow->addLayout(titles, 1);
    // Both arrows stay in the row for good, and the toggle shows one and hides the other.
    auto *more = new GlyphIcon(material::expandMore, 22, mutedText(), head);
    auto *less = new GlyphIcon(material::expandLess, 22, mutedText(), head);
    headRow->addWidget(more);
    headRow->addWidget(less);
    layout->addWidget(head);

    basisBody_ = new QWidget(panel);
    basisBody_->setObjectName(QStringLiteral("BasisBody"));
    auto *body = new QVBoxLayout(basisBody_);
    body->setContentsMargins(16, 0, 16, 16);
    body->setSpacing(0);
    // The blocks are gathered first because any of the four may be missing. The loop can then put
    // the gaps strictly between neighbours: three blocks get two gaps of 12, and a single block
    // gets none.
    QList<QWidget *> blocks;
    if (!report.starStatus.isEmpty())
        blocks.append(starStatus(report.starStatus, basisBody_));
    if (!report.moonAnalysis.isEmpty())
        blocks.append(dailyTextSection(material::moon, QStringLiteral("月亮轨迹"), report.moonAnalysis, basisBody_));
    if (!report.specialEvents.isEmpty())
        blocks.append(dailyTextSection(material::starIcon, QStringLiteral("特殊天象"), report.specialEvents, basisBody_));
    if (!report.keyHours.isEmpty())
        blocks.append(keyHours(report.keyHours, basisBody_));
    for (int i = 0; i < blocks.size(); ++i) {
        if (i > 0)
            body->addSpacing(12);
        body->addWidget(blocks[i]);
    }
    layout->addWidget(basisBody_);

    // Flips the flag and makes the body and both arrows follow it. Changes to basisOpen_ should go
    // through here, or the flag and the visible state drift apart.
    toggleBasis_ = [this, more, less] {
        basisOpen_ = !basisOpen_;
        basisBody_->setVisible(basisOpen_);
        more->setVisible(!basisOpen_);
        less->setVisible(basisOpen_);
    };
    // Collapsed at first: the title invites the user to open it.
    basisOpen_ = true;
    // Coming from true, this call sets the flag to false, hides the body and the "less" arrow and
    // shows the "more" arrow. The first state is thus made by the same code as the later ones.
    toggleBasis_();
    onClick(head, [this] { toggleBasis_(); });
    return panel;
}

// The toggle can only flip, so the flag is compared first; without that, a second call with true
// would close the panel again. On a page without a basis panel the toggle is empty, and the call
// does nothing.
void DailyFortunePage::setBasisExpanded(bool expanded)
{
    if (toggleBasis_ && basisOpen_ != expanded)
        toggleBasis_();
}

QWidget *DailyFortunePage::starStatus(const StarStatus &status, QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("StarStatus"));
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(text(QStringLiteral("星体状态"), {14, QFont::DemiBold, bodyText()}, block));
    // Created without a parent because the block already has its layout. Adding it to that layout
    // below is what attaches it to the block.
    auto *chips = new FlowLayout(nullptr, 8, 6);
    for (const auto &[planet, state] : status) {
        // An invalid colour stands for a neutral chip, with the raised surface as its fill, an
        // empty border role and the body text colour. A status with 逆 gives red text instead, on
        // red at 0.08 with a border at 0.20.
        const QColor meaning = starStatusColour(state);
        const ColourRole fill = meaning.isValid() ? fixedColour(withAlpha(meaning, 0.08))
                                                  : ColourRole([](const AppTheme &t) { return t.raisedSurface; });
        const ColourRole border = meaning.isValid() ? fixedColour(withAlpha(meaning, 0.20)) : ColourRole();
        auto *c = chip(planet + QStringLiteral("：") + state,
                       {13, QFont::Normal, meaning.isValid() ? fixedColour(meaning) : bodyText()}, fill, border, block);
        c->setObjectName(QStringLiteral("StarChip"));
        chips->addWidget(c);
    }
    layout->addLayout(chips);
    return block;
}

QWidget *DailyFortunePage::keyHours(const QList<KeyHour> &hours, QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("KeyHours"));
    auto *layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(text(QStringLiteral("关键时辰"), {14, QFont::DemiBold, bodyText()}, block));
    for (const KeyHour &hour : hours) {
        // Copied so that the role owns its text and does not depend on the caller's list, which
        // may be gone when the colour is next evaluated.
        const QString type = hour.type;
        const ColourRole colour = [type](const AppTheme &t) { return fortuneKeyHourColour(type, t); };
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        auto *time = chip(hour.time, {12, QFont::DemiBold, colour}, faded(colour, 0.10), {}, block);
        time->setObjectName(QStringLiteral("KeyHourChip"));
        // Aligned to the top so that the time stays level with the first line when the texts
        // beside it take up several lines.
        row->addWidget(time, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Event and advice can each be missing. With both empty, the row still shows its time
        // chip.
        if (!hour.event.isEmpty())
            texts->addWidget(text(hour.event, {14, QFont::Normal, bodyText()}, block));
        if (!hour.advice.isEmpty())
            texts->addWidget(text(hour.advice, {12, QFont::Normal, mutedText()}, block));
        row->addLayout(texts, 1);
        layout->addLayout(row);
    }
    return block;
}

// Takes nothing from the report, so the text is the same for each user. The stretch goes to the
// text, which leaves the icon at its own width.
QWidget *DailyFortunePage::explanation()
{
    auto *box = new TintedCard({[](const AppTheme &t) { return t.surfaceContainer; }, {}, {}}, this);
    box->setObjectName(QStringLiteral("Explanation"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    row->addWidget(new GlyphIcon(material::infoOutline, 18, mutedText(), box), 0, Qt::AlignTop);
    row->addWidget(text(QStringLiteral("七政四余是中国古典占星术，以日月五星（七政）及四余星体的运行轨迹，结合个人命宫，"
                                       "推演天象对人事的影响。"),
                        {12, QFont::Normal, mutedText(), 1.5}, box),
                   1);
    return box;
}

void DailyFortunePage::addButtons(QVBoxLayout *column, const DailyFortuneReport &report)
{
    // A local variable in spite of the trailing underscore; the plain name is taken by the
    // parameter.
    auto *report_ = new QPushButton(QStringLiteral("查看完整天象报告"), this);
    report_->setObjectName(QStringLiteral("OpenSkyReportButton"));
    report_->setFlat(true);
    report_->setCursor(Qt::PointingHandCursor);
    report_->setIcon(material::icon(material::eventList, &AppTheme::primary));
    // A style sheet holds its colours as plain text, so it has to be written anew for each theme.
    // The hover colour is given as HexArgb because the default form of name() drops the alpha,
    // which would turn the 0.08 tint into a solid fill.
    followTheme(report_, [b = report_](const AppTheme &t) {
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px 16px; font-size: 14px; }"
                                        " QPushButton:hover { background: %2; border-radius: 8px; }")
                             .arg(t.primary.name(), withAlpha(t.primary, 0.08).name(QColor::HexArgb)));
    });
    // The other button also closes the page with a text, so the receiver can tell this case only
    // by the exact marker. Changing it here means changing it there too.
    connect(report_, &QPushButton::clicked, this,
            [this] { closePageWith(this, QStringLiteral("__open_sky_report__")); });
    column->addWidget(report_, 0, Qt::AlignHCenter);
    column->addSpacing(16);

    auto *chat = new QPushButton(QStringLiteral("想深入了解？和大师聊聊"), this);
    chat->setObjectName(QStringLiteral("ChatAboutFortuneButton"));
    chat->setIcon(material::icon(material::forum, &AppTheme::onPrimary));
    QFont font = chat->font();
    font.setPixelSize(15);
    buttonStyleOf(*chat, std::nullopt, font, QMargins(24, 14, 24, 14));
    // Built now and not on the click, because the report is only a reference that may no longer be
    // valid by then. The lambda keeps its own copy of the prompt.
    const QString prompt = buildFortunePrompt(report);
    connect(chat, &QPushButton::clicked, this, [this, prompt] { closePageWith(this, prompt); });
    column->addWidget(chat);
    column->addSpacing(32);
}
