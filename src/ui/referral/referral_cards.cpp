/*
 * Builds the referral page's cards, each completely inside its constructor from a ReferralData
 * that is read there and not kept. No card can be updated afterwards: changed data, a new theme or
 * a payout under way shows up when the owner builds new cards. Clicks leave through the callbacks
 * passed in, one for copying and one for opening the payout request, so the cards don't touch the
 * clipboard or the backend themselves. Helpers in the unnamed namespace make the buttons, the code
 * chip and the rule blocks.
 */
#include "ui/referral/referral_cards.h"

#include "app/texts/app_localizations.h"
#include "app/theme/app_theme.h"
#include "ui/referral/fitted_text.h"
#include "ui/referral/referral_data.h"
#include "ui/referral/referral_format.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/text_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the link, commission and rules cards so that their corners match; amount tiles and
// stat boxes use 12.
constexpr qreal cardRadius = 16;

// Expects a value that is already a percentage, not a fraction: 15 becomes "15%".
QString percent(qint64 value)
{
    return QString::number(value) + QLatin1Char('%');
}

// Used for both the copy-link and the payout button. The colour goes in as a member of AppTheme
// instead of a fixed QColor, unlike the colours the cards take from `theme`.
QPushButton *wideButton(char32_t icon, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(material::icon(icon, &AppTheme::onPrimary), text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setIconSize(QSize(18, 18));
    buttonStyleOf(*button, &AppTheme::onPrimary);
    return button;
}

// The code in a rounded chip with a copy icon.
QWidget *codeChip(const QString &code, const AppLocalizations &texts, const AppTheme &theme, const CopyAction &copy,
                  QWidget *parent)
{
    // The radius is passed in and doesn't follow the chip's height, so a change of font size or
    // margins may call for a new radius too.
    auto *chip = new ReferralBox(theme.surface, withAlpha(theme.primary, 0.3), 1, 18, parent);
    chip->setObjectName(QStringLiteral("referralCodeChip"));
    auto *layout = new QHBoxLayout(chip);
    layout->setContentsMargins(14, 6, 8, 6);
    layout->setSpacing(8);
    layout->addWidget(iconLabel(0xE640, 18, theme.primary, chip));
    QLabel *text = textLabel(code, 15, QFont::Bold, theme.onSurface, chip);
    // QLabel hands out its font as a constant, so the spacing of 2 px between letters is set on a
    // copy, which then has to be given back to the label.
    QFont spaced = text->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    text->setFont(spaced);
    layout->addWidget(text);
    auto *copyButton = new QToolButton(chip);
    copyButton->setObjectName(QStringLiteral("copyCodeButton"));
    copyButton->setAutoRaise(true);
    copyButton->setCursor(Qt::PointingHandCursor);
    copyButton->setIcon(material::icon(0xE190, theme.primary, 16));
    copyButton->setIconSize(QSize(16, 16));
    // The click comes long after this function has returned, so the code, the notice and the
    // action are captured by value. With the chip as context the connection ends when the chip is
    // destroyed.
    QObject::connect(copyButton, &QToolButton::clicked, chip,
                     [code, notice = texts.referralCodeCopied(), copy] { copy(code, notice); });
    layout->addWidget(copyButton);
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// A square icon tile, a heading and the bullets that apply.
QWidget *ruleBlock(char32_t icon, const QString &heading, const QStringList &bullets, const AppTheme &theme,
                   QWidget *parent)
{
    // An empty bullet list still gives a block with its tile and heading, so callers need no
    // special case when no share applies.
    auto *block = new QWidget(parent);
    auto *layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *tile = new ReferralBox(withAlpha(theme.primary, 0.12), QColor(), 0, 8, block);
    tile->setFixedSize(36, 36);
    auto *tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(iconLabel(icon, 20, theme.primary, tile), 0, Qt::AlignCenter);
    layout->addWidget(tile, 0, Qt::AlignTop);

    // Created without a parent; adding it to the row layout at the end hands over ownership. The
    // labels are given `block` as parent right away.
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(textLabel(heading, 14, QFont::DemiBold, theme.onSurface, block, true));
    for (const QString &bullet : bullets) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        // Top alignment keeps the icon beside the first line when the bullet's text is taller than
        // the icon.
        line->addWidget(iconLabel(0xE159, 14, theme.primary, block), 0, Qt::AlignTop);
        line->addWidget(textLabel(bullet, 13, QFont::Normal, theme.mutedText(), block, true), 1);
        column->addLayout(line);
    }
    layout->addLayout(column, 1);
    return block;
}

}  // namespace

// Stacks icon, hint, link box, copy button and code chip from top to bottom. The tint is twice as
// strong on a dark theme, 0.16 against 0.08.
ReferralLinkCard::ReferralLinkCard(const ReferralData &data, const AppLocalizations &texts, const AppTheme &theme,
                                   CopyAction copy, QWidget *parent)
    : ReferralBox(withAlpha(theme.primary, theme.dark ? 0.16 : 0.08), QColor(), 0, cardRadius, parent)
{
    setObjectName(QStringLiteral("ReferralLinkCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(iconLabel(0xE13E, 32, theme.primary, this), 0, Qt::AlignHCenter);
    QLabel *description = textLabel(texts.inviteToSubscribeHint(), 13, QFont::Normal, theme.onSurface, this, true);
    description->setAlignment(Qt::AlignCenter);
    layout->addWidget(description);

    // A missing link and an empty one are treated alike: box and copy button are left out
    // together, so there is no button that would copy nothing. The code below follows the same
    // rule on its own, so either can appear without the other.
    const QString shareUrl = data.shareUrl.value_or(QString());
    if (!shareUrl.isEmpty()) {
        auto *box = new ReferralBox(theme.surface, theme.lineVariant(), 1, 12, this);
        box->setObjectName(QStringLiteral("shareLinkBox"));
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(14, 12, 14, 12);
        // Only the label gets the shortened form; the button below copies the full `shareUrl`,
        // scheme included, so that the pasted text works as a link.
        auto *link = new FittedText(displayedShareUrl(shareUrl), 16, QFont::DemiBold, theme.primary, 2, box);
        link->setObjectName(QStringLiteral("shareLinkText"));
        boxLayout->addWidget(link);
        layout->addWidget(box);
        QPushButton *copyLink = wideButton(0xE190, texts.copyLink(), this);
        copyLink->setObjectName(QStringLiteral("copyLinkButton"));
        // `copy` is copied into the lambda, not moved, because the code chip further down still
        // needs it.
        connect(copyLink, &QPushButton::clicked, this,
                [shareUrl, notice = texts.referralLinkCopied(), copy] { copy(shareUrl, notice); });
        layout->addWidget(copyLink);
    }
    const QString code = data.code.value_or(QString());
    if (!code.isEmpty())
        layout->addWidget(codeChip(code, texts, theme, copy, this), 0, Qt::AlignHCenter);
}

// `highlighted` changes three things together: a tinted fill instead of the neutral one, 20 px
// instead of 17 for the amount, and the accent colour for its text.
AmountTile::AmountTile(const QString &label, qint64 cents, bool highlighted, const AppTheme &theme, QWidget *parent)
    : ReferralBox(highlighted ? withAlpha(theme.primary, 0.12) : theme.surfaceLevel(theme.surfaceContainer), QColor(),
                  0, 12, parent)
{
    setObjectName(QStringLiteral("AmountTile"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    layout->addWidget(textLabel(label, 12, QFont::Normal, theme.mutedText(), this));
    QLabel *amount = textLabel(formatCents(cents), highlighted ? 20 : 17, QFont::Bold,
                               highlighted ? theme.primary : theme.onSurface, this);
    amount->setObjectName(QStringLiteral("amount"));
    layout->addWidget(amount);
}

// Takes `payoutSent` separately because it is the page's state and not part of the data the
// backend delivers.
CommissionCard::CommissionCard(const ReferralData &data, bool payoutSent, const AppLocalizations &texts,
                               const AppTheme &theme, std::function<void()> requestPayout, QWidget *parent)
    : ReferralBox(theme.surfaceLevel(theme.cardSurface), theme.lineVariant(), 1, cardRadius, parent)
{
    setObjectName(QStringLiteral("CommissionCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);
    layout->addWidget(iconHeading(0xE041, texts.myCommission(), theme, 16, this));

    // Two by two: available and cooling amounts on top, lifetime and paid totals below. Only the
    // available amount is highlighted, the same `pendingCents` that decides whether a payout is
    // possible.
    auto *tiles = new QGridLayout;
    tiles->setSpacing(10);
    tiles->addWidget(new AmountTile(texts.availableStatus(), data.pendingCents, true, theme, this), 0, 0);
    tiles->addWidget(new AmountTile(texts.inCooling(), data.inCoolingCents, false, theme, this), 0, 1);
    tiles->addWidget(new AmountTile(texts.lifetime(), data.lifetimeCents, false, theme, this), 1, 0);
    tiles->addWidget(new AmountTile(texts.paid(), data.paidCents, false, theme, this), 1, 1);
    layout->addLayout(tiles);

    // The note needs both an amount that is cooling and a known period. With 500 cents cooling and
    // 0 days it is left out, as it would otherwise announce a wait of zero days.
    if (data.inCoolingCents > 0 && data.coolingDays > 0) {
        QLabel *cooling = textLabel(texts.coolingPeriodHint(int(data.coolingDays)), 11, QFont::Normal,
                                    theme.mutedText(), this, true);
        cooling->setObjectName(QStringLiteral("coolingNote"));
        layout->addWidget(cooling);
    }

    auto *rateRow = new QWidget(this);
    auto *rate = new FlowLayout(rateRow, 8, 6);
    rate->addWidget(textLabel(texts.commissionRate() + QStringLiteral(": ") + percent(data.commissionPercent), 14,
                              QFont::DemiBold, theme.onSurface, rateRow));
    if (data.recurring) {
        QWidget *badge = statusChip(texts.recursEveryRenewal(), theme.primary, rateRow);
        badge->setObjectName(QStringLiteral("recurringBadge"));
        rate->addWidget(badge);
    }
    layout->addWidget(rateRow);
    // Shown whether or not the threshold is reached, so a disabled button below always has its
    // minimum amount next to it.
    layout->addWidget(textLabel(texts.minimumWithdrawalHint(formatCents(data.minPayoutCents)), 12, QFont::Normal,
                                theme.mutedText(), this, true));

    // The caption depends on the amount alone, the enabled state also on `payoutSent`. With 500
    // cents pending and a minimum of 1000 the button reads "minimum not reached" and is disabled;
    // with 1200 pending and a request under way it keeps the request caption but is disabled too.
    // A pending amount of 0 is not enough even when the minimum is 0.
    const bool possible = data.payoutPossible();
    QPushButton *payout = wideButton(0xEE32, possible ? texts.requestPayout() : texts.minimumNotReached(), this);
    payout->setObjectName(QStringLiteral("payoutButton"));
    payout->setEnabled(possible && !payoutSent);
    // Last use of the by-value parameter, so it can be moved. The signal's `checked` argument is
    // dropped because the callback takes none.
    connect(payout, &QPushButton::clicked, this, std::move(requestPayout));
    layout->addWidget(payout);
}

// Unlike the commission card, this one doesn't depend on commission being enabled; that flag just
// decides on one bullet.
RewardRulesCard::RewardRulesCard(const ReferralData &data, const AppLocalizations &texts, const AppTheme &theme,
                                 QWidget *parent)
    : ReferralBox(theme.surfaceLevel(theme.cardSurface), withAlpha(theme.primary, 0.3), 1.5, cardRadius, parent)
{
    setObjectName(QStringLiteral("RewardRulesCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(16);
    layout->addWidget(iconHeading(0xE511, texts.rewardDetails(), theme, 16, this));

    // A share of 0, which is also the default before any rules were read, adds no bullet, so the
    // card doesn't promise "0%".
    QStringList signup;
    if (data.referredSignupPct > 0)
        signup << texts.friendSignupBonusShare(percent(data.referredSignupPct));
    if (data.referrerSignupPct > 0)
        signup << texts.yourSignupBonusShare(percent(data.referrerSignupPct));
    // The cash commission comes first and depends on a flag, the two purchase shares on their
    // percentages. With commission on, 10 for the referrer and 0 for the friend, the block has two
    // bullets.
    QStringList paid;
    if (data.commissionEnabled)
        paid << texts.cashCommissionHint();
    if (data.referrerPaidPct > 0)
        paid << texts.yourPurchaseShare(percent(data.referrerPaidPct));
    if (data.referredPaidPct > 0)
        paid << texts.friendPurchaseShare(percent(data.referredPaidPct));
    layout->addWidget(ruleBlock(0xE492, texts.whenFriendSignsUp(), signup, theme, this));
    layout->addWidget(ruleBlock(0xE3F7, texts.whenFriendSubscribes(), paid, theme, this));
}

ReferralStatsRow::ReferralStatsRow(const ReferralData &data, const AppLocalizations &texts, const AppTheme &theme,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ReferralStatsRow"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // The values are turned into text up front, so one loop can lay out plain counts and the
    // shortened token count alike. `data.paid` counts friends and isn't money, hence no
    // formatCents here.
    const struct
    {
        // Must stay 32 bits wide: 0xF058E doesn't fit into 16.
        char32_t icon;
        QString value;
        QString label;
    } tiles[] = {
        {0xE492, QString::number(data.signups), texts.signups()},
        {0xE3F7, QString::number(data.paid), texts.subscribed()},
        {0xF058E, formatCompactCount(data.totalRewardTokens), texts.totalRewardTokens()},
    };
    // Every box gets the same stretch of 1, so the row's width is shared evenly and another entry
    // in the array needs no change here.
    for (const auto &tile : tiles) {
        auto *box = new ReferralBox(theme.surfaceLevel(theme.cardSurface), theme.lineVariant(), 1, 12, this);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(8, 12, 8, 12);
        column->setSpacing(4);
        column->addWidget(iconLabel(tile.icon, 22, theme.primary, box), 0, Qt::AlignHCenter);
        QLabel *value = textLabel(tile.value, 18, QFont::Bold, theme.onSurface, box);
        value->setAlignment(Qt::AlignCenter);
        value->setObjectName(QStringLiteral("statValue"));
        column->addWidget(value);
        QLabel *label = textLabel(tile.label, 11, QFont::Normal, theme.mutedText(), box, true);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        layout->addWidget(box, 1);
    }
}
