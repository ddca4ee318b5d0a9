/*
 * Lays out the page for following the account: weChatPageColumn supplies the shared upper part,
 * and below it come a copy button and a panel of three marked steps. The button writes the name to
 * the clipboard and queues a short message. The clock and clipboard are captured by reference in
 * the click handler, so both must outlive the page.
 */
#include "ui/info/official_account_page.h"

#include "ui/info/info_page_parts.h"
#include "ui/info/wechat_page_layout.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMessageMs = 2000;

}  // namespace

OfficialAccountPage::OfficialAccountPage(Clock &clock, Clipboard &clipboard, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OfficialAccountPage"));
    setAutoFillBackground(true);
    const QString name = QString::fromUtf8(kOfficialAccountName);
    QVBoxLayout *column = weChatPageColumn(this, QStringLiteral("关注公众号"), material::campaign, name,
                                           QStringLiteral("二十八宿 · 节气历法 · 传统文化科普"),
                                           QStringLiteral(":/assets/images/gongzhonghao_qrcode.jpg"));
    // The widget that carries the column; the button and the step labels are created as its
    // children.
    QWidget *body = column->parentWidget();

    auto *copy = new QPushButton(QStringLiteral("复制公众号名称"), body);
    copy->setObjectName(QStringLiteral("copyNameButton"));
    copy->setIcon(material::icon(material::copy, &AppTheme::onPrimary));
    copy->setCursor(Qt::PointingHandCursor);
    copy->setMinimumHeight(44);
    buttonStyleOf(*copy);
    connect(copy, &QPushButton::clicked, this, [this, &clock, &clipboard, name] {
        clipboard.setText(name);
        // The message follows the finished write, and only while the page
        // is still open.
        QTimer::singleShot(0, this, [this, &clock, name] {
            // Covers the other case, a page that still exists but has been hidden or closed.
            if (isVisible())
                MessageBar::show(this, QStringLiteral("已复制「") + name + QStringLiteral("」，去微信搜索即可关注"),
                                 kMessageMs, clock);
        });
    });
    column->addWidget(copy);

    QVBoxLayout *steps = instructionsPanel(column, material::explore, QStringLiteral("关注方式"), false);
    const std::pair<const char *, const char *> rows[] = {
        {"①", "点上方按钮复制公众号名称，打开微信搜索即可关注。"},
        {"②", "或用另一台设备扫描上方二维码。"},
        {"③", "只有一台手机时：先截图，再到微信「扫一扫 → 相册」里选取这张截图。"},
    };
    for (const auto &[marker, text] : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        // Wrapping is off for the marker, and top alignment keeps it level with the first line of
        // its text.
        row->addWidget(info::label(QString::fromUtf8(marker), 15, 700, &AppTheme::primary, body, false), 0,
                       Qt::AlignTop);
        row->addWidget(info::paragraph(QString::fromUtf8(text), 14, 1.7, &AppTheme::onSurface, body), 1);
        steps->addLayout(row);
    }
    column->addStretch(1);
}
