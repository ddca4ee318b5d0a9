#include "ui/info/delete_account_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString DeleteAccountDialog::warningText()
{
    return QStringList{
        QStringLiteral("⚠️ 此操作不可恢复！"),
        QString(),
        QStringLiteral("注销后将："),
        QStringLiteral("• 删除您的全部个人信息（手机号/邮箱、出生信息、聊天记录等）"),
        QStringLiteral("• 删除所有会话和研习历史"),
        QStringLiteral("• 该手机号/邮箱将无法再次注册新账号"),
        QString(),
        QStringLiteral("确定要注销吗？"),
    }
        .join(QLatin1Char('\n'));
}

DeleteAccountDialog::DeleteAccountDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("注销账号"));
    setModal(true);

    auto *title = new QLabel(QStringLiteral("注销账号"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto *body = new QLabel(warningText(), this);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    QFont bodyFont = body->font();
    bodyFont.setPixelSize(14);
    body->setFont(bodyFont);
    body->setMinimumWidth(360);

    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    auto *confirm = new QPushButton(QStringLiteral("确认注销"), this);
    confirm->setObjectName(QStringLiteral("ConfirmDeleteAccount"));
    QPalette danger = confirm->palette();
    danger.setColor(QPalette::ButtonText, palette().color(QPalette::BrightText));
    confirm->setPalette(danger);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(title);
    layout->addWidget(body);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}
