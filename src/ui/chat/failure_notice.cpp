/*
 * Separates a broken-off reply from its failure text, repairs the markup it leaves open and builds
 * the box that shows the failure. The repair works by counting markers, not by parsing: an odd
 * count means that something is still open.
 */
#include "ui/chat/failure_notice.h"

#include "assistant/model_error.h"
#include "ui/widgets/rounded_box.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>

std::optional<FailedReplyParts> splitFailedReply(const QString &content)
{
    for (const QString &notice : modelErrorUserTexts()) {
        // Strictly longer, so a reply that is nothing but the notice gives none and the answer
        // part is never empty.
        if (content.size() > notice.size() && content.endsWith(notice))
            return FailedReplyParts{content.chopped(notice.size()), notice};
    }
    return std::nullopt;
}

QString withOpenMarkupEnded(const QString &text)
{
    static const QString markers = QStringLiteral("*_`#~");
    QString ended = text.trimmed();
    // This also eats proper closing markers, which the counts below put back: "a **b**" becomes "a
    // **b", has one "**" and is closed again.
    while (!ended.isEmpty() && markers.contains(ended.back()))
        ended.chop(1);
    ended = ended.trimmed();

    qsizetype fences = 0;
    for (const QString &line : ended.split(QLatin1Char('\n')))
        fences += line.trimmed().startsWith(QStringLiteral("```")) ? 1 : 0;
    // Inside an open fence the other markers are plain code, so closing the fence is all that is
    // done.
    if (fences % 2 == 1)
        return ended + QStringLiteral("\n```");

    // Inline markup never spans paragraphs: only the last one can be open.
    QString last = ended.mid(ended.lastIndexOf(QStringLiteral("\n\n")) + 1);
    // List bullets open nothing.
    static const QRegularExpression bullet(QStringLiteral("(^|\n)[ \t]*\\* "));
    last.replace(bullet, QStringLiteral("\n"));
    // Checked before the asterisks, since those after an open backtick are literal text.
    if (last.count(QLatin1Char('`')) % 2 == 1)
        return ended + QLatin1Char('`');
    // Pairs are counted and removed first, or their asterisks would count as single ones. The
    // single one is closed before the pair: "**a *b" ends as "**a *b***".
    const qsizetype strong = last.count(QStringLiteral("**"));
    last.remove(QStringLiteral("**"));
    if (last.count(QLatin1Char('*')) % 2 == 1)
        ended += QLatin1Char('*');
    if (strong % 2 == 1)
        ended += QStringLiteral("**");
    return ended;
}

QWidget *failureNotice(const AppTheme &theme, const QString &text, QWidget *parent)
{
    auto *box = new RoundedBox(withAlpha(theme.error, 0.08), withAlpha(theme.error, 0.35), 8, parent);
    box->setObjectName(QStringLiteral("FailureNotice"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    // Top alignment keeps the icon beside the first line when the text wraps.
    row->addWidget(iconLabel(0xE238, 18, theme.error, box), 0, Qt::AlignTop);
    QLabel *label = textLabel(text, 14, QFont::Normal, theme.error, box, true);
    label->setObjectName(QStringLiteral("FailureNoticeText"));
    row->addWidget(label, 1);
    return box;
}
