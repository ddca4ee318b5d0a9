/*
 * Turns single JSON records into the history cards of the referral page. Each row constructor
 * reads its record, picks icon, colours and texts from the status, and passes the finished parts
 * to one shared helper that lays them out, so both kinds of row keep the same shape. The status
 * words are interpreted by the functions in referral_status, not here. The rows hold no copy of
 * the record, so a changed record needs a new row.
 */
#include "ui/referral/referral_rows.h"

#include "app/texts/app_localizations.h"
#include "app/theme/app_theme.h"
#include "data/store/server_time.h"
#include "ui/daily/record_fields.h"
#include "ui/referral/referral_format.h"
#include "ui/referral/referral_status.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// "yyyy-MM-dd" of a server time in local time; empty when absent or unparsable.
QString dayOf(const Json &entry, const char *key)
{
    // A missing member leaves the pointer null and is never parsed; it ends up as the same empty
    // string as a time that fails to parse, and fillRow drops that part.
    const Json *value = record::member(entry, key);
    const std::optional<QDateTime> time = value ? parseServerTime(*value) : std::nullopt;
    return time ? time->toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString nameOf(const Json &entry)
{
    // Only an absent value is replaced by the asterisks; a name that is present but empty stays
    // empty.
    return record::strictOptionalText(entry, "referred_username").value_or(QStringLiteral("***"));
}

// Avatar, title with its subtitle parts joined by " · ", and the status chip.
void fillRow(QWidget *row, QWidget *avatar, const QString &title, const QStringList &subtitle, QWidget *chip,
             const AppTheme &theme)
{
    // The layout installs itself on the row, so the row must not have one already. Avatar and chip
    // come in as finished widgets.
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);
    layout->addWidget(avatar);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    QLabel *name = textLabel(title, 15, QFont::DemiBold, theme.onSurface, row);
    name->setObjectName(QStringLiteral("rowTitle"));
    text->addWidget(name);
    QStringList parts = subtitle;
    // Empty parts go before the join, so no separator is left dangling: a day and an empty reward
    // give "2024-05-01", not "2024-05-01 · ". With no part left, the second label is not created
    // at all.
    parts.removeAll(QString());
    if (!parts.isEmpty()) {
        QLabel *line = textLabel(parts.join(QStringLiteral(" · ")), 12, QFont::Normal, theme.mutedText(), row);
        line->setObjectName(QStringLiteral("rowSubtitle"));
        text->addWidget(line);
    }
    // The stretch of 1 hands the spare width to the texts, which pushes the chip to the right
    // edge.
    layout->addLayout(text, 1);
    chip->setObjectName(QStringLiteral("statusChip"));
    layout->addWidget(chip, 0, Qt::AlignVCenter);
}

}  // namespace

ReferralRow::ReferralRow(const Json &entry, const AppLocalizations &texts, const AppTheme &theme, QWidget *parent)
    : ReferralBox(theme.surfaceLevel(theme.cardSurface), theme.lineVariant(), 1, 12, parent)
{
    setObjectName(QStringLiteral("ReferralRow"));
    // A record without a status is treated as a plain signup. An unknown status gets the muted
    // look and its raw word on the chip.
    const QString status = record::strictText(entry, "status", QStringLiteral("signup"));
    const qint64 tokens = record::strictWholeNumber(entry, "reward_tokens");
    const bool subscribed = referral_status::isSubscribed(status);
    const QColor color = subscribed ? theme.primary : theme.mutedText();
    fillRow(this,
            roundAvatar(subscribed ? 0xE699 : 0xE497, subscribed ? theme.onPrimaryContainer : theme.mutedText(),
                        subscribed ? theme.primaryContainer : theme.surfaceLevel(theme.surfaceContainer), 40, this),
            nameOf(entry),
            {dayOf(entry, "signup_at"), tokens > 0 ? QStringLiteral("+") + formatCompactCount(tokens) : QString()},
            statusChip(referral_status::referralLabel(texts, status), color, this), theme);
}

CommissionRow::CommissionRow(const Json &entry, const AppLocalizations &texts, const AppTheme &theme,
                             QWidget *parent)
    : ReferralBox(theme.surfaceLevel(theme.cardSurface), theme.lineVariant(), 1, 12, parent)
{
    setObjectName(QStringLiteral("CommissionRow"));
    const QString status = record::strictText(entry, "status", QStringLiteral("pending"));
    const bool reversed = status == QLatin1String("reversed");
    // Pending, requested and unknown statuses share the last icon; the chip's text and colour tell
    // them apart.
    const char32_t icon = status == QLatin1String("paid") ? 0xE159 : reversed ? 0xE518 : 0xF266;
    // Unlike the reward tokens above, the amount is shown even when it is zero.
    fillRow(this,
            roundAvatar(icon, reversed ? theme.error : theme.onPrimaryContainer,
                        reversed ? withAlpha(theme.error, 0.16) : theme.primaryContainer, 40, this),
            nameOf(entry),
            {dayOf(entry, "created_at"),
             QStringLiteral("+") + formatCents(record::strictWholeNumber(entry, "commission_amount_cents"))},
            statusChip(referral_status::commissionLabel(texts, status),
                       referral_status::commissionColor(theme, status), this),
            theme);
}

// The returned widget belongs to the given parent; the caller still has to place it in a layout.
QWidget *emptyHistory(char32_t icon, const QString &text, const AppTheme &theme, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("emptyHistory"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 24, 16, 24);
    layout->setSpacing(10);
    layout->addWidget(iconLabel(icon, 56, withAlpha(theme.mutedText(), 0.6), box), 0, Qt::AlignHCenter);
    QLabel *label = textLabel(text, 13, QFont::Normal, theme.mutedText(), box, true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return box;
}
