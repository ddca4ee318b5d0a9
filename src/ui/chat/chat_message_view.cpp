/*
 * Builds the widget tree of one chat entry from its inputs and replaces it whole when its
 * structure has to change. rebuild() chooses the user or the assistant builder by the message
 * role, and both take their words from shownText(), so streamed text wins over the stored message.
 * setStreamedText() has a short path that feeds the live view while a stream goes on; a stream's
 * start and end, a change of administrator status and a palette change go through rebuild(). All
 * content hangs below bubble_, so deleting that one widget clears the entry.
 */
#include "ui/chat/chat_message_view.h"

#include "app/texts/localization_scope.h"
#include "app/theme/app_theme.h"
#include "core/clock.h"
#include "services/auth/auth_provider.h"
#include "ui/charts/chart_view_for.h"
#include "ui/chat/bubble_row_layout.h"
#include "ui/chat/chat_message_metadata.h"
#include "ui/chat/failure_notice.h"
#include "ui/chat/markdown/markdown_views.h"
#include "ui/chat/message_footer.h"
#include "ui/chat/tool_call_details.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/rounded_box.h"
#include "ui/widgets/text_labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Style sheet form of a colour that keeps its alpha, which QColor::name() would drop by default.
// An alpha of 0.3 is written as 0.300.
QString rgba(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 3);
}

QWidget *aiChip(const AppTheme &theme, const QString &label, QWidget *parent)
{
    auto *chip = new RoundedBox(withAlpha(theme.secondary, 0.12), withAlpha(theme.secondary, 0.3), 10, parent);
    auto *layout = new QHBoxLayout(chip);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(textLabel(label, 10, QFont::Medium, theme.secondary, chip));
    return chip;
}

// The reported state changes the icon, colour, weight and label, but the click stays connected in
// both states.
QToolButton *reportControl(const AppTheme &theme, const AppLocalizations &texts, bool reported,
                           std::function<void()> onReport, QWidget *parent)
{
    const QColor color = reported ? theme.secondary : withAlpha(theme.onSurfaceVariant, 0.9);
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("ReportControl"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(material::icon(reported ? 0xE28E : 0xF07B, color, 13));
    button->setIconSize(QSize(13, 13));
    button->setText(reported ? texts.reported() : texts.reportResponse());
    button->setToolTip(texts.reportResponse());
    QFont font = button->font();
    font.setPixelSize(10);
    font.setWeight(reported ? QFont::DemiBold : QFont::Normal);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; padding: 1px 4px; border-radius: 4px; }"
                                         "QToolButton:hover { background: %2; }")
                              .arg(rgba(color), rgba(withAlpha(theme.onSurface, 0.06))));
    // The callback must not be empty, since calling an empty std::function throws;
    // buildAssistant() tests it before asking for this control.
    QObject::connect(button, &QToolButton::clicked, parent, [onReport = std::move(onReport)] { onReport(); });
    return button;
}

QPushButton *retryButton(const AppTheme &theme, std::function<void()> onRetry, QWidget *parent)
{
    auto *button = new QPushButton(material::icon(0xE514, theme.primary, 18), QStringLiteral("重试"), parent);
    button->setObjectName(QStringLiteral("RetryButton"));
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(14);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2;"
                                         " border-radius: 6px; padding: 5px 14px; }"
                                         "QPushButton:hover { background: %3; }")
                              .arg(rgba(theme.primary), rgba(withAlpha(theme.primary, 0.3)),
                                   rgba(withAlpha(theme.primary, 0.08))));
    QObject::connect(button, &QPushButton::clicked, parent, [onRetry = std::move(onRetry)] { onRetry(); });
    return button;
}

// False when nobody is signed in; the first test also guards the access to the role.
bool isAdministrator(const AuthProvider &auth)
{
    return auth.user() && auth.user()->role == UserRole::admin;
}

}  // namespace

// auth and clock are kept as references and read on later rebuilds, so both must outlive the view.
ChatMessageView::ChatMessageView(ChatMessageInputs inputs, const AuthProvider &auth, const Clock &clock,
                                 QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), auth_(auth), clock_(clock)
{
    setObjectName(QStringLiteral("ChatMessageView"));
    // The tool steps show to administrators only: another sign-in notice
    // changes nothing here.
    connect(&auth_, &AuthProvider::changed, this, [this] {
        // administrator_ is the status the last rebuild drew with, so the comparison tells whether
        // the picture on screen is out of date.
        if (isAdministrator(auth_) != administrator_)
            rebuild();
    });
    rebuild();
}

// True only for streamed text that is present and not empty; a reply whose first piece has yet to
// arrive does not count.
bool ChatMessageView::streaming() const
{
    return inputs_.streamedText && !inputs_.streamedText->isEmpty();
}

QString ChatMessageView::shownText() const
{
    // value_or() looks at presence, not at emptiness: an empty streamed text is returned as it is,
    // and the stored message is used only when no streamed text was given.
    return inputs_.streamedText.value_or(shownMessageText(inputs_.message));
}

// Going from "" to "He" rebuilds, because the live view does not exist yet. "He" to "Hello" only
// updates that view, and "Hello" to "" rebuilds again, which swaps the live view for the final
// one.
void ChatMessageView::setStreamedText(const QString &text)
{
    // Has to be read before the new text is stored, or the start of a stream could not be told
    // from its continuation.
    const bool wasStreaming = streaming();
    inputs_.streamedText = text;
    if (wasStreaming && streaming() && streamingView_)
        streamingView_->setText(text);
    else
        rebuild();
}

void ChatMessageView::rebuild()
{
    // Building the children can bring palette events back to this widget; the flag keeps
    // changeEvent() from starting a second rebuild inside this one.
    rebuilding_ = true;
    administrator_ = isAdministrator(auth_);
    delete bubble_;
    // The bubble is a child of the widget and not of the layout, so both are deleted. The old
    // layout has to go before the new one is made, because a widget accepts only one.
    delete layout();
    // This plain pointer led into the bubble just deleted. Only buildAssistant() sets it again,
    // and only while streaming.
    streamingView_ = nullptr;
    const bool user = inputs_.message.role == MessageRole::user;
    auto *row = new BubbleRowLayout(user ? 0.75 : 0.92, user ? Qt::AlignRight : Qt::AlignLeft, this);
    row->setContentsMargins(0, 6, 0, 6);
    bubble_ = user ? buildUser() : buildAssistant();
    row->addWidget(bubble_);
    rebuilding_ = false;
}

// The footer sits below the coloured bubble, so an outer column holds the two; in an assistant
// reply the footer is inside the bubble.
QWidget *ChatMessageView::buildUser()
{
    const AppTheme theme = themeOf(palette());
    auto *column = new QWidget(this);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    auto *bubble = new RoundedBox(withAlpha(theme.primary, 0.1), QColor(), 8, column);
    bubble->setObjectName(QStringLiteral("UserBubble"));
    auto *inner = new QVBoxLayout(bubble);
    inner->setContentsMargins(14, 10, 14, 10);
    inner->addWidget(new PlainTextView(shownText(), bubble));
    stack->addWidget(bubble, 0, Qt::AlignRight);
    if (QLabel *footer = footerLabel(theme, column))
        stack->addWidget(footer, 0, Qt::AlignRight);
    return column;
}

QWidget *ChatMessageView::buildAssistant()
{
    const AppTheme theme = themeOf(palette());
    const AppLocalizations &texts = textsOf(this);
    auto *bubble = new RoundedBox(theme.surfaceContainer, QColor(), 8, this);
    bubble->setObjectName(QStringLiteral("AssistantBubble"));
    auto *column = new QVBoxLayout(bubble);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(aiChip(theme, texts.aiGenerated(), bubble));
    if (inputs_.onReport) {
        header->addSpacing(10);
        header->addWidget(reportControl(theme, texts, inputs_.reported, inputs_.onReport, bubble));
    }
    header->addStretch(1);
    column->addLayout(header);
    column->addSpacing(10);

    // A chart's state is looked up by message id and position in the message, so a rebuilt chart
    // finds the same state again as long as the order of the charts stays the same. Without a
    // state store each rebuild starts from a default state.
    const QList<Json> charts = chartEntries(inputs_.message);
    for (qsizetype i = 0; i < charts.size(); ++i) {
        if (i > 0)
            column->addSpacing(12);
        column->addWidget(chartViewFor(charts[i], bubble,
                                       inputs_.chartStates ? inputs_.chartStates->stateFor(inputs_.message.id, int(i))
                                                           : ChartViewState()));
    }
    // The gaps lie between charts and after the last one: two charts give 12, then 12 before
    // whatever follows.
    if (!charts.isEmpty())
        column->addSpacing(12);

    // Uses the value stored by rebuild() rather than asking again, so that what is drawn agrees
    // with what the sign-in handler compares against.
    if (administrator_) {
        if (const auto steps = toolSteps(inputs_.message); steps && !steps->isEmpty())
            column->addWidget(new ToolCallDetailsList(*steps, bubble));
    }

    // A reply still being streamed is not treated as failed. A failed reply may also yield no
    // parts; its whole text is then shown as a normal reply, and the retry button below still
    // appears because it depends on failed, not on parts.
    const bool failed = !streaming() && isFailedReply(inputs_.message);
    const std::optional<FailedReplyParts> parts = failed ? splitFailedReply(shownText()) : std::nullopt;
    if (streaming()) {
        streamingView_ = new LightMarkdownView(shownText(), bubble);
        column->addWidget(streamingView_);
    } else if (parts) {
        // The text that arrived before the failure, then the failure apart.
        column->addWidget(new ReplyMarkdownView(withOpenMarkupEnded(parts->answer), bubble));
        column->addSpacing(10);
        column->addWidget(failureNotice(theme, parts->notice, bubble));
    } else {
        column->addWidget(new ReplyMarkdownView(shownText(), bubble));
    }

    if (inputs_.onRetry && failed) {
        column->addSpacing(8);
        column->addWidget(retryButton(theme, inputs_.onRetry, bubble), 0, Qt::AlignLeft);
    }

    if (QLabel *footer = footerLabel(theme, bubble)) {
        column->addSpacing(8);
        column->addWidget(footer);
    }
    return bubble;
}

QLabel *ChatMessageView::footerLabel(const AppTheme &theme, QWidget *parent) const
{
    // Today is the local date at the time of building, so wording that depends on it stays as it
    // was until the next rebuild.
    const QDate today = clock_.now().toLocalTime().date();
    const QString footer = formatMessageFooter(
        inputs_.message.createdAt, [today](const QDateTime &time) { return formatMessageTime(time, today); },
        metadataMap(inputs_.message));
    // Null tells the callers to add neither a label nor the space above it.
    if (footer.isEmpty())
        return nullptr;
    QLabel *label = textLabel(footer, 10, QFont::Normal, theme.onSurfaceVariant, parent);
    label->setObjectName(QStringLiteral("Footer"));
    return label;
}

void ChatMessageView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The colours are copied out of the palette when the widgets are built, so a new palette needs
    // new widgets.
    if (event->type() == QEvent::PaletteChange && !rebuilding_)
        rebuild();
}
