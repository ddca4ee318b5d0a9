/*
 * Shows the daily fortune as a single card and swaps it as the followed request changes. Being
 * shown without a request calls startFortune; a handle passed to follow empties the layout and
 * waits for its result. present picks the card from the result's status and builds it through
 * card, which also records the kind that shownCard reports. A result counts only while its handle
 * is still the followed one, so a late answer cannot replace a newer one.
 */
#include "ui/daily/daily_sky_card.h"

#include "app/theme/app_theme.h"
#include "ui/charts/common/chart_label.h"
#include "ui/daily/daily_colours.h"
#include "ui/daily/daily_widgets.h"
#include "ui/daily/fortune_card_texts.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/material_icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace daily;

DailySkyCard::DailySkyCard(Actions actions, QWidget *parent) : QWidget(parent), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("DailySkyCard"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
}

// Runs at every show, so startFortune is asked again each time until follow has stored a handle.
// Following a null handle opens this path again.
void DailySkyCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!fortune_ && actions_.startFortune)
        actions_.startFortune();
}

void DailySkyCard::follow(const Fortune &fortune)
{
    // Stored before then() is called, so the comparison in the callback holds even if the answer
    // arrives during that call.
    fortune_ = fortune;
    clear();
    if (!fortune)
        return;
    // The callback keeps the handle it was registered on. If A is followed and then B, a late
    // answer from A finds B in fortune_ and changes nothing.
    fortune->then(this, [this, fortune](const FortuneV2Result &result) {
        if (fortune_ == fortune)
            present(result);
    });
}

void DailySkyCard::clear()
{
    shown_.clear();
    // Later: the card may be the one whose tap asked for this.
    while (QLayoutItem *item = layout_->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // deleteLater waits for the event loop, so the old card is hidden at once and does not
            // show beside its successor.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the widget it manages; each
        // has to be disposed of.
        delete item;
    }
}

void DailySkyCard::present(const FortuneV2Result &result)
{
    // follow has already emptied the layout, but following the same handle twice delivers two
    // answers that both pass its check. Clearing here keeps it to one card.
    clear();
    if (result.status == FortuneV2Status::needBirthInfo) {
        layout_->addWidget(card(QStringLiteral("birthInfo"), material::sparkles, accent(), QStringLiteral("开启专属天象运势"),
                                QStringLiteral("补全出生信息，开启七政四余今日天象运势"), material::chevronRight,
                                actions_.openProfileEditor));
        return;
    }
    // An ok status without a report also ends here, so the report below can be dereferenced.
    if (result.status != FortuneV2Status::ok || !result.report) {
        layout_->addWidget(card(QStringLiteral("pending"), material::hourglass, {}, QStringLiteral("今日天象运势准备中"),
                                QStringLiteral("天象报告生成中或网络暂不可用，点击重新获取"), 0xE514,
                                actions_.retryFortune));
        return;
    }
    // Copied because the tap handler needs the report long after the reference to the result has
    // ended.
    const DailyFortuneReport report = *result.report;
    const int score = report.overallScore;
    layout_->addWidget(card(QStringLiteral("fortune"), material::sparkles,
                            [score](const AppTheme &t) { return cardScoreColour(score, t); },
                            QStringLiteral("我的今日天象运势"), fortuneCardSubtitle(report), material::chevronRight,
                            [this, report] { actions_.showDailyFortunePage(report); }, scoreStars(score),
                            report.overallLevel));
}

// `tint` colours the badge (and, for the birth data card, the fill and the
// border); without one the card is neutral.
QWidget *DailySkyCard::card(const QString &kind, char32_t badge, ColourRole tint, const QString &title,
                            const QString &text, char32_t trailing, std::function<void()> tap, const QString &stars,
                            const QString &level)
{
    shown_ = kind;
    const bool birth = kind == QLatin1String("birthInfo");
    TintedCard::Look look{[](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); }, {},
                          [](const AppTheme &t) { return t.lineVariant(); }};
    // The birth card replaces the neutral look: 8 % of the tint running into the card surface,
    // with a border at 15 %. Both call the tint when painting, so this kind must come with one.
    if (birth)
        look = {faded(tint, 0.08), [](const AppTheme &t) { return t.surfaceLevel(t.cardSurface); },
                faded(tint, 0.15), TintedCard::Fade::horizontal};
    auto *box = new TintedCard(look, this);
    box->setObjectName(kind + QStringLiteral("Card"));
    box->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(14, 12, 12, 12);
    row->setSpacing(12);

    const ColourRole badgeColour = tint ? tint : mutedText();
    auto *badgeBox = new TintedCard({faded(badgeColour, 0.12), {}, {}, TintedCard::Fade::none, 10}, box);
    badgeBox->setFixedSize(40, 40);
    auto *badgeLayout = new QHBoxLayout(badgeBox);
    // 40 pixels less 9 on either side leaves 22, the size of the glyph.
    badgeLayout->setContentsMargins(9, 9, 9, 9);
    badgeLayout->addWidget(new GlyphIcon(badge, 22, badgeColour, badgeBox));
    row->addWidget(badgeBox, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto *titleLabel = new ChartLabel(title, {15, QFont::DemiBold, bodyText()}, box);
    titleLabel->setObjectName(QStringLiteral("cardTitle"));
    titleLabel->setMaxLines(1);
    titleRow->addWidget(titleLabel);
    // The level appears only together with stars. scoreStars returns at least five characters for
    // any score, so the fortune card has both and the other two cards have neither.
    if (!stars.isEmpty()) {
        auto *starLabel = new ChartLabel(stars, {14, QFont::Normal, tint}, box);
        starLabel->setObjectName(QStringLiteral("cardStars"));
        starLabel->setMaxLines(1);
        titleRow->addWidget(starLabel);
        auto *levelLabel = new ChartLabel(level, {13, QFont::DemiBold, tint}, box);
        levelLabel->setObjectName(QStringLiteral("cardLevel"));
        levelLabel->setMaxLines(1);
        titleRow->addWidget(levelLabel);
    }
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    auto *body = new ChartLabel(text, {12.5, QFont::Normal, mutedText(), 1.4}, box);
    body->setObjectName(QStringLiteral("cardText"));
    body->setMaxLines(2);
    column->addWidget(body);
    row->addLayout(column, 1);

    // A chevron points along the reading direction and is flipped for right-to-left layouts; the
    // other trailing glyph stays as it is. The direction is read once, when the card is built.
    row->addWidget(new GlyphIcon(trailing, 20, mutedText(), box, trailing == material::chevronRight && isRightToLeft()),
                   0, Qt::AlignVCenter);
    onClick(box, std::move(tap));

    // The wrapper holds the gaps of 4 above and 18 below, outside the box that takes the click.
    // clear finds this wrapper in the layout, and the box goes with it as its child.
    auto *spaced = new QWidget(this);
    auto *spacedLayout = new QVBoxLayout(spaced);
    spacedLayout->setContentsMargins(0, 4, 0, 18);
    spacedLayout->addWidget(box);
    return spaced;
}
