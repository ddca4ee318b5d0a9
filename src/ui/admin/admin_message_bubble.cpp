#include "ui/admin/admin_message_bubble.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/console_format.h"
#include "ui/charts/chart_view_for.h"
#include "ui/chat/bubble_row_layout.h"
#include "ui/chat/chat_message_metadata.h"
#include "ui/chat/markdown/markdown_view.h"
#include "ui/chat/markdown/reply_markdown.h"
#include "ui/chat/message_footer.h"
#include "ui/widgets/rounded_box.h"
#include "ui/widgets/text_labels.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr double userShare = 0.75;
constexpr double otherShare = 0.95;
constexpr int chartGap = 8;
}  // namespace

AdminMessageBubble::AdminMessageBubble(const AdminSessionMessage &message, const AppLocalizations &texts,
                                       std::function<ChartViewState(int)> chartState, QWidget *parent)
    : QWidget(parent), message_(message), texts_(texts), chartState_(std::move(chartState)),
      fromUser_(message.role == QLatin1String("user"))
{
    setObjectName(QStringLiteral("AdminMessageBubble"));
    rebuild();
}

QString AdminMessageBubble::roleText() const
{
    return role_->text();
}

QString AdminMessageBubble::footerText() const
{
    return footer_ ? footer_->text() : QString();
}

void AdminMessageBubble::rebuild()
{
    // Colours are taken from the theme in force: a theme switch builds the
    // bubble again.
    rebuilding_ = true;
    delete bubble_;
    delete layout();
    charts_.clear();
    footer_ = nullptr;
    const AppTheme theme = themeOf(palette());
    auto *row = new BubbleRowLayout(fromUser_ ? userShare : otherShare, fromUser_ ? Qt::AlignRight : Qt::AlignLeft,
                                    this);
    row->setContentsMargins(0, 6, 0, 6);
    auto *bubble = new RoundedBox(fromUser_ ? withAlpha(theme.primary, 0.1) : theme.surfaceContainer, QColor(), 8, this);
    bubble->setObjectName(fromUser_ ? QStringLiteral("UserBubble") : QStringLiteral("AssistantBubble"));
    auto *column = new QVBoxLayout(bubble);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);

    role_ = textLabel(fromUser_ ? texts_.roleBadgeUser() : texts_.assistant(), 12, QFont::DemiBold,
                      fromUser_ ? theme.primary : theme.secondary, bubble);
    role_->setObjectName(QStringLiteral("roleLabel"));
    column->addWidget(role_);

    const QList<Json> charts = chartsFromMetadata(message_.metadata);
    for (qsizetype i = 0; i < charts.size(); ++i) {
        if (i > 0)
            column->addSpacing(chartGap);
        QWidget *view = chartViewFor(charts[i], bubble, chartState_ ? chartState_(int(i)) : ChartViewState());
        charts_.append(view);
        column->addWidget(view);
    }

    // Markdown from users and the model: drawn from our own block model, raw
    // HTML as text, no image fetched, links only on a click.
    auto *text = new MarkdownView(consoleMarkdownStyle, bubble);
    text->setObjectName(QStringLiteral("messageText"));
    text->setSelectable(true);
    text->setBlocks(parseReplyMarkdown(message_.content));
    column->addWidget(text);

    if (message_.createdAt || tokenTotalOf(message_.metadata) > 0) {
        footer_ = textLabel(formatMessageFooter(message_.createdAt, formatConsoleTime, message_.metadata), 11,
                            QFont::Normal, theme.onSurfaceVariant, bubble);
        footer_->setObjectName(QStringLiteral("messageFooter"));
        column->addWidget(footer_);
    }
    row->addWidget(bubble);
    bubble_ = bubble;
    rebuilding_ = false;
}

void AdminMessageBubble::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !rebuilding_)
        rebuild();
}
