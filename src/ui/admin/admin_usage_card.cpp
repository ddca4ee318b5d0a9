/*
 * Draws one usage record as a card that can be filled again with another record. The constructor
 * creates all the parts, including both the "no message" note and the linked message box, and
 * setRecord then writes the values and chooses which of the two shows. The card keeps its own copy
 * of the record, which the chat button reads when clicked and which callers can compare with newer
 * data. Colours are taken from the theme in force, and the cache-hit colour also depends on a flag
 * that setRecord updates.
 */
#include "ui/admin/admin_usage_card.h"

#include "app/texts/app_localizations.h"
#include "core/count_text.h"
#include "ui/admin/console_format.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int chipPaddingX = 8;
constexpr int chipPaddingY = 3;

// The faint box of the linked message, painted from the theme in force.
class LinkedMessageBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeOf(palette()).surfaceContainer);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

QLabel *semiBold(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // User names and costs are shown literally; with QLabel's automatic format, a name that looks
    // like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

}  // namespace

TokenChip::TokenChip(const QString &label, QWidget *parent) : QWidget(parent), label_(label)
{
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
    // A fixed policy holds the chip at its size hint, so its width follows the text and the row's
    // stretch takes the remaining space.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TokenChip::setCount(qint64 count)
{
    count_ = formatTokenCount(count);
    // The new text may need another width, so the layout has to ask for the size hint again;
    // update repaints the chip even when its size stays the same.
    updateGeometry();
    update();
}

QString TokenChip::text() const
{
    return label_ + QStringLiteral(": ") + count_;
}

QSize TokenChip::sizeHint() const
{
    // The padding counts on both sides: a text 60 px wide and 15 px high gives a chip of 76 by 21
    // px.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * chipPaddingX, metrics.height() + 2 * chipPaddingY};
}

void TokenChip::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeOf(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.raisedSurface);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    // The box is filled without a pen to avoid an outline, so a pen must be set again before the
    // text can be drawn.
    painter.setPen(theme.onSurface);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

AdminUsageCard::AdminUsageCard(const AppLocalizations &texts, QWidget *parent) : ConsoleCard(parent), texts_(texts)
{
    setObjectName(QStringLiteral("AdminUsageCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);

    auto *top = new QHBoxLayout;
    username_ = semiBold(this);
    username_->setObjectName(QStringLiteral("usageUsername"));
    top->addWidget(username_, 1);
    cost_ = semiBold(this);
    cost_->setObjectName(QStringLiteral("usageCost"));
    top->addWidget(cost_);
    layout->addLayout(top);

    model_ = noteLabel(QString(), 13, this);
    model_->setObjectName(QStringLiteral("usageModel"));
    layout->addWidget(model_);

    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    // setRecord fills the chips by index, so this order must match its counts array: input, cache,
    // output, total.
    for (const QString &label : {texts.input(), texts.cache(), texts.output(), texts.tokenTotal()}) {
        auto *chip = new TokenChip(label, this);
        chips_.append(chip);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    layout->addLayout(chipRow);

    auto *rateRow = new QHBoxLayout;
    cacheHits_ = new QLabel(this);
    cacheHits_->setObjectName(QStringLiteral("cacheHitRate"));
    cacheHits_->setTextFormat(Qt::PlainText);
    QFont rateFont = cacheHits_->font();
    rateFont.setPixelSize(13);
    cacheHits_->setFont(rateFont);
    // The colour depends on the record as well as the theme, so the callback goes through
    // paintCacheHits, which reads the current flag. The flag starts as false, so this works before
    // the first setRecord.
    followTheme(cacheHits_, [this](const AppTheme &theme) { paintCacheHits(theme); });
    rateRow->addWidget(cacheHits_, 1);
    time_ = noteLabel(QString(), 12, this);
    time_->setObjectName(QStringLiteral("usageTime"));
    time_->setWordWrap(false);
    rateRow->addWidget(time_);
    layout->addLayout(rateRow);

    noMessage_ = noteLabel(texts.noAssociatedMessage(), 12, this);
    noMessage_->setObjectName(QStringLiteral("noAssociatedMessage"));
    layout->addWidget(noMessage_);
    divider_ = consoleDivider(this);
    layout->addWidget(divider_);
    messageBox_ = new LinkedMessageBox(this);
    messageBox_->setObjectName(QStringLiteral("linkedMessage"));
    auto *boxLayout = new QVBoxLayout(messageBox_);
    boxLayout->setContentsMargins(10, 8, 10, 8);
    boxLayout->setSpacing(4);
    auto *badgeRow = new QHBoxLayout;
    roleBadge_ = new ConsoleBadge(messageBox_);
    roleBadge_->setObjectName(QStringLiteral("messageRoleBadge"));
    badgeRow->addWidget(roleBadge_);
    badgeRow->addStretch(1);
    viewChat_ = new QToolButton(messageBox_);
    viewChat_->setObjectName(QStringLiteral("viewChat"));
    viewChat_->setAutoRaise(true);
    viewChat_->setCursor(Qt::PointingHandCursor);
    viewChat_->setText(texts.viewChat());
    followForeground(viewChat_, &AppTheme::primary);
    connect(viewChat_, &QToolButton::clicked, this, [this] {
        // The id is read from the stored record at the time of the click, so a card given another
        // record opens the right conversation. The check keeps an absent id from being
        // dereferenced.
        if (record_.sessionId)
            emit viewChatClicked(*record_.sessionId);
    });
    badgeRow->addWidget(viewChat_);
    boxLayout->addLayout(badgeRow);
    message_ = new ElidedLabel(messageBox_);
    message_->setObjectName(QStringLiteral("messageContent"));
    message_->setMaxLines(2);
    QFont messageFont = message_->font();
    messageFont.setPixelSize(13);
    message_->setFont(messageFont);
    boxLayout->addWidget(message_);
    layout->addWidget(messageBox_);
}

void AdminUsageCard::setRecord(const AdminUsageRecord &record)
{
    // The whole record is kept, since the chat button and record() use it after this call returns.
    record_ = record;
    username_->setText(record.username);
    cost_->setText(formatConsoleMoney(record.cost, 6));
    model_->setText(texts_.modelLabel() + record.model);
    // Same order as the chips were created in.
    const qint64 counts[] = {record.promptTokens, record.promptCacheTokens, record.completionTokens,
                             record.totalTokens};
    for (int i = 0; i < 4; ++i)
        chips_.at(i)->setCount(counts[i]);
    // The formatted rate supplies both the label text and the high-rate test. The flag must be set
    // before paintCacheHits runs, or the label would keep the colour of the previous record.
    const QString rate = cacheHitRate(record.promptTokens, record.promptCacheTokens);
    cacheHits_->setText(texts_.cacheHitRate(rate));
    highCacheHits_ = isHighCacheHitRate(rate);
    paintCacheHits(themeOf(palette()));
    time_->setText(formatConsoleTime(record.createdAt));

    // The message content alone decides whether the record counts as linked; an empty but present
    // text still shows the box. Exactly one of the note and the box is made visible.
    const bool linked = record.messageContent.has_value();
    noMessage_->setVisible(!linked);
    divider_->setVisible(linked);
    messageBox_->setVisible(linked);
    // An absent role compares unequal to "user", so it gets the assistant badge, as does any role
    // other than "user".
    const bool fromUser = record.messageRole == QLatin1String("user");
    roleBadge_->set(fromUser ? texts_.roleBadgeUser() : texts_.assistant(), [fromUser](const AppTheme &theme) {
        return fromUser ? theme.primary : theme.secondary;
    });
    // The button sits inside the message box, so it appears only when the record has both a
    // message content and a session id.
    viewChat_->setVisible(record.sessionId.has_value());
    message_->setText(record.messageContent.value_or(QString()));
}

void AdminUsageCard::paintCacheHits(const AppTheme &theme)
{
    // Changes one colour in a copy of the label's palette and sets it back, which leaves the
    // label's other colours as they were.
    QPalette palette = cacheHits_->palette();
    palette.setColor(QPalette::WindowText, highCacheHits_ ? theme.primary : theme.mutedText());
    cacheHits_->setPalette(palette);
}
