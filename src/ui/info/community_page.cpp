/*
 * Lays out the invitation to the study group as one column. weChatPageColumn supplies the top part
 * with the QR code and returns the layout, to which the joining steps, the copy button and the
 * group rules are added in that order. The button is the only part that acts: it fills the
 * clipboard and confirms with a message.
 */
#include "ui/info/community_page.h"

#include "app/texts/site_address.h"
#include "ui/info/info_page_parts.h"
#include "ui/info/wechat_page_layout.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/clipboard.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageMs = 4000;
constexpr qreal kLineHeight = 1.8;

}  // namespace

CommunityPage::CommunityPage(Clock &clock, Clipboard &clipboard, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CommunityPage"));
    setAutoFillBackground(true);
    QVBoxLayout *column = weChatPageColumn(this, QStringLiteral("加入社群"), material::people,
                                           QStringLiteral("Orvessa · 学习交流群"),
                                           QStringLiteral("扫码添加群主微信，群主会拉您进交流群"),
                                           QStringLiteral(":/assets/images/contact_qrcode.png"));
    // The blocks below are made as children of the widget that owns the column, not of the page
    // itself.
    QWidget *body = column->parentWidget();

    QVBoxLayout *join = instructionsPanel(column, material::scan, QStringLiteral("加入方式"), false);
    join->addWidget(info::paragraph(QStringLiteral("1. 用手机微信扫一扫上方二维码\n2. 添加群主为好友\n3. 通过后群主拉您进交流群"),
                                    14, kLineHeight, &AppTheme::onSurface, body));

    auto *copy = new QPushButton(QStringLiteral("无法扫码？复制微信号联系"), body);
    copy->setObjectName(QStringLiteral("copyWeChatButton"));
    copy->setIcon(material::icon(material::copy, &AppTheme::onPrimary));
    copy->setCursor(Qt::PointingHandCursor);
    copy->setMinimumHeight(44);
    buttonStyleOf(*copy);
    // clock and clipboard are captured by reference, so both must outlive the page. The id is read
    // once per click, so the copied text and the one in the message are the same.
    connect(copy, &QPushButton::clicked, this, [this, &clock, &clipboard] {
        const QString wechat = groupOwnerWeChatId();
        clipboard.setText(wechat);
        MessageBar::show(this, QStringLiteral("已复制微信号 ") + wechat, kMessageMs, clock);
    });
    column->addWidget(copy);

    QVBoxLayout *rules = instructionsPanel(column, material::rules, QStringLiteral("群规须知"), true);
    rules->addWidget(info::paragraph(QStringLiteral("1. 本群仅供传统文化学习交流\n2. 禁止发布广告、营销、拉票等内容\n"
                                                    "3. 禁止讨论敏感话题\n4. 互相尊重，理性交流"),
                                     12, kLineHeight, &AppTheme::onSurfaceVariant, body));
    // Takes up spare height, so that on a tall window the blocks stay together at the top.
    column->addStretch(1);
}
