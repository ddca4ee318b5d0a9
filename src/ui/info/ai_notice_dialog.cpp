/*
 * Tells the user, in a modal dialog with two links to pages of the site, that the answers are
 * generated by AI. showAiNoticeOnce waits for the event loop, reads a stored flag and opens the
 * dialog unless the flag is set; the end of the dialog writes the flag, so later calls stop at the
 * read. The dialog itself knows nothing of the flag. Its links pass their address to the opener
 * supplied by the caller.
 */
#include "ui/info/ai_notice_dialog.h"

#include "app/texts/site_address.h"
#include "core/log.h"
#include "services/backend/backend_client.h"
#include "ui/info/info_page_parts.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/flow_layout.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr qreal kLineHeight = 1.6;
constexpr int kWidth = 440;
constexpr int kMargin = 24;
// Bound on the text area only; title and button come on top. At the text width of 440 - 2 * 24 =
// 392, a text 300 high gets 300, while one 600 high gets 420 and scrolls.
constexpr int kBodyMaxHeight = 420;

QPushButton *linkButton(const QString &text, const QString &path, const UrlOpener &openUrl, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(13);
    button->setFont(font);
    // The colour is written into the style sheet's text, so the sheet is built again from the
    // theme passed to the callback.
    followTheme(button, [button](const AppTheme &theme) {
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 2px; }"
                                             "QPushButton:hover { text-decoration: underline; }")
                                  .arg(theme.primary.name()));
    });
    // The opener and the path are captured by value because both arrive as references that may end
    // before a click.
    QObject::connect(button, &QPushButton::clicked, parent,
                     [openUrl, path] { openUrl(QUrl(appSiteAddress() + path)); });
    return button;
}

}  // namespace

AiNoticeDialog::AiNoticeDialog(UrlOpener openUrl, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AiNoticeDialog"));
    setWindowTitle(QStringLiteral("使用前请知悉"));
    setModal(true);
    setFixedWidth(kWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, 22, kMargin, 18);
    layout->setSpacing(0);

    auto *title = info::label(QStringLiteral("使用前请知悉"), 20, 600, &AppTheme::onSurface, this);
    layout->addWidget(title);
    layout->addSpacing(16);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    keepsThemePalette(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The number after each text is the gap below it in pixels.
    const std::pair<const char *, int> paragraphs[] = {
        {"本应用的全部解读内容由人工智能（AI）依据传统术数规则生成，仅供参考与文化学习，不构成医疗、投资、法律等任何专业建议。", 10},
        {"每条 AI 回复顶部均标有「AI 生成」标识。生成内容可能存在偏差，请自行判断。", 10},
        {"本应用不面向未满 14 周岁的未成年人。", 12},
    };
    for (const auto &[text, gap] : paragraphs) {
        column->addWidget(info::paragraph(QString::fromUtf8(text), 14, kLineHeight, &AppTheme::onSurface, body));
        column->addSpacing(gap);
    }
    auto *links = new FlowLayout(nullptr, 8, 4);
    links->addWidget(linkButton(QStringLiteral("《用户协议》"), QStringLiteral("/agreement.html"), openUrl, body));
    links->addWidget(linkButton(QStringLiteral("《隐私政策》"), QStringLiteral("/privacy.html"), openUrl, body));
    column->addLayout(links);
    column->addStretch(1);
    // The column is complete by now: the height taken next counts only what it already holds.
    scroll->setWidget(body);
    // The body as tall as its text at the dialog's width, scrolling beyond
    // a bound on small screens.
    scroll->setFixedHeight(qMin(body->heightForWidth(kWidth - 2 * kMargin), kBodyMaxHeight));
    layout->addWidget(scroll, 1);
    layout->addSpacing(18);

    auto *ok = new QPushButton(QStringLiteral("我知道了"), this);
    ok->setObjectName(QStringLiteral("acknowledgeButton"));
    ok->setDefault(true);
    ok->setCursor(Qt::PointingHandCursor);
    ok->setMinimumHeight(40);
    buttonStyleOf(*ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
}

void showAiNoticeOnce(QWidget *home, BackendClient &backend, UrlOpener openUrl)
{
    if (!home)
        return;
    // The zero timer lets the caller finish first. With home as its context, the call is dropped
    // if home is destroyed before then; backend is held by reference and must still exist.
    QTimer::singleShot(0, home, [home, &backend, openUrl = std::move(openUrl)] {
        try {
            if (backend.prefsGetString(QString::fromLatin1(kAiNoticeShownKey)) == QStringLiteral("1"))
                return;
            auto *dialog = new AiNoticeDialog(openUrl, home);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // finished is emitted for a rejected dialog too, so dismissing it with Escape also
            // counts as shown.
            QObject::connect(dialog, &QDialog::finished, &backend, [&backend] {
                backend.prefsSetString(QString::fromLatin1(kAiNoticeShownKey), QStringLiteral("1"));
            });
            dialog->open();
        } catch (const std::exception &error) {
            logline::warn(QStringLiteral("[AiNotice] 弹窗异常（不影响使用）: ") + QString::fromUtf8(error.what()));
        }
    });
}
