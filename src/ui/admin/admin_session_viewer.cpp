/*
 * Shows one stored conversation as a column of bubbles that are built on demand from the
 * provider's session. openSessionViewer clears the previous session, starts the new load and then
 * creates the page, whose constructor draws the state it finds. After that the provider's changed
 * signal leads to refresh, which redraws title, rows and body only when the loading flag or the
 * presence of a session differs from what was last drawn. The rows carry just an index and an
 * estimated height, so the provider must still hold the session when a bubble is built.
 */
#include "ui/admin/admin_session_viewer.h"

#include "app/texts/app_localizations.h"
#include "ui/admin/admin_message_bubble.h"
#include "ui/admin/admin_provider.h"
#include "ui/admin/console_widgets.h"
#include "ui/chat/lazy_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/jump_buttons.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/page_title_bar.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The height of a bubble not built yet: its text at about 13 px a character
// and 20 px a line, with room for a chart when it has one.
int estimatedHeight(const AdminSessionMessage &message)
{
    qsizetype lines = 0;
    // Each paragraph is rounded up to whole lines of 60 characters, and a blank one still counts
    // as one line. A single paragraph of 61 characters gives (61 + 59) / 60 = 2 lines, so 70 + 40
    // = 110 px, or 410 px with metadata.
    for (const QStringView paragraph : QStringView(message.content).split(QLatin1Char('\n')))
        lines += std::max<qsizetype>(1, (paragraph.size() + 59) / 60);
    return 70 + int(lines) * 20 + (message.metadata ? 300 : 0);
}

}  // namespace

AdminSessionViewer::AdminSessionViewer(AdminProvider &admin, const AppLocalizations &texts, QWidget *parent)
    : QWidget(parent), admin_(admin), texts_(texts)
{
    setObjectName(QStringLiteral("AdminSessionViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    // The lookup below finds the bar's label by the object name "pageTitle", so it depends on
    // pageTitleBar using exactly that name.
    QHBoxLayout *bar = pageTitleBar(this, QString());
    // The bar's one-line title gives way to two lines.
    auto *oneLine = findChild<QLabel *>(QStringLiteral("pageTitle"));
    bar->removeWidget(oneLine);
    delete oneLine;
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    title_ = new ElidedLabel(this);
    title_->setObjectName(QStringLiteral("viewerTitle"));
    QFont titleFont = title_->font();
    titleFont.setPixelSize(18);
    title_->setFont(titleFont);
    lines->addWidget(title_);
    subtitle_ = noteLabel(QString(), 12, this);
    subtitle_->setObjectName(QStringLiteral("viewerSubtitle"));
    subtitle_->setWordWrap(false);
    lines->addWidget(subtitle_);
    bar->addLayout(lines, 1);

    auto *listArea = new QWidget;
    auto *listLayout = new QVBoxLayout(listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    column_ = new LazyColumn(
        [this](int index, QWidget *parent) -> QWidget * {
            // The session is looked up at build time, not captured, and may be gone or shorter by
            // then; an empty widget then fills the row.
            if (!admin_.sessionDetail() || index >= admin_.sessionDetail()->messages.size())
                return new QWidget(parent);
            // Chart states belong to the page, keyed by message index and entry, so a bubble built
            // again for the same row finds its earlier state.
            return new AdminMessageBubble(admin_.sessionDetail()->messages.at(index), texts_,
                                          [this, index](int entry) {
                                              return chartStates_.stateFor(QString::number(index), entry);
                                          },
                                          parent);
        },
        listArea);
    column_->setObjectName(QStringLiteral("viewerList"));
    column_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column_->setInsets(QMargins(16, 8, 16, 16), 2);
    listLayout->addWidget(column_);
    jumps_ = new JumpButtons(listArea, column_->verticalScrollBar(),
                             {QStringLiteral("adminToTop"), QStringLiteral("adminToBottom"), texts.toTop(),
                              texts.toBottom()},
                             false);
    body_ = new TabBody(listArea, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(bar);
    outer->addWidget(body_, 1);

    // With the page as receiver, Qt drops this connection when the page is deleted, while the
    // provider lives on.
    connect(&admin_, &AdminProvider::changed, this, &AdminSessionViewer::refresh);
    refresh();
}

void AdminSessionViewer::refresh()
{
    const bool loading = admin_.sessionLoading();
    const std::optional<AdminSessionDetail> &detail = admin_.sessionDetail();
    // Only the presence of a session is compared, not its content: a different session is drawn
    // because loading it changes one of the two flags. drawn_ lets the very first call through.
    if (drawn_ && loading == shownLoading_ && detail.has_value() == shownDetail_)
        return;
    drawn_ = true;
    shownLoading_ = loading;
    shownDetail_ = detail.has_value();
    // The states are keyed by row index, so those of the old session would otherwise attach to the
    // same rows of the new one.
    chartStates_ = ChartViewStates();

    title_->setText(detail ? detail->sessionTitle : texts_.sessionViewerTitle());
    subtitle_->setVisible(detail.has_value());
    subtitle_->setText(detail ? detail->username + QStringLiteral(" · ") +
                                    texts_.messageCount(int(detail->messages.size()))
                              : QString());

    QList<LazyColumn::Row> rows;
    if (!loading && detail) {
        rows.reserve(detail->messages.size());
        // Rows are named by index, so two sessions share "0", "1" and so on; this is why the old
        // rows are cleared before these are set.
        for (qsizetype i = 0; i < detail->messages.size(); ++i)
            rows.append({QString::number(i), estimatedHeight(detail->messages.at(i))});
    }
    // A new session is a new list: no bubble of the old one is kept.
    column_->setRows({});
    column_->setRows(rows);
    column_->verticalScrollBar()->setValue(0);
    // Loading wins over everything else; being neither loading nor in possession of a session is
    // taken as a failed load.
    if (loading)
        body_->showBusy();
    else if (!detail)
        body_->showNotice(texts_.loadingFailed());
    else
        body_->showContent();
}

QString AdminSessionViewer::title() const
{
    return title_->text();
}

QString AdminSessionViewer::subtitle() const
{
    // isHidden reflects the explicit setVisible call in refresh, whereas isVisible would also be
    // false while the page itself is not on screen.
    return subtitle_->isHidden() ? QString() : subtitle_->text();
}

QString AdminSessionViewer::notice() const
{
    return body_->notice();
}

bool AdminSessionViewer::showsBusy() const
{
    return body_->showsBusy();
}

void openSessionViewer(AdminProvider &admin, const AppLocalizations &texts, QWidget *from, const QString &sessionId)
{
    // The order matters. Clearing first keeps the new page from drawing the previous conversation,
    // and loading starts before the page exists because its first refresh would otherwise find
    // neither a load nor a session and show the failure notice.
    admin.clearSessionDetail();
    admin.loadSessionDetail(sessionId);
    openPage(from, new AdminSessionViewer(admin, texts));
}
