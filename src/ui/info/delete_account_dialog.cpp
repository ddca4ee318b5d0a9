/*
 * Builds a modal confirmation from a heading, the warning paragraph and a row of two buttons. It
 * deletes nothing itself: the caller runs it and acts on the dialog result.
 */
#include "ui/info/delete_account_dialog.h"

#include "ui/chat/dialog_buttons.h"
#include "ui/info/info_page_parts.h"

#include <QLabel>
#include <QVBoxLayout>

QString DeleteAccountDialog::warningText()
{
    // Each empty entry becomes a blank line after the join, and info::paragraph later turns every
    // newline into a line break.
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
    setObjectName(QStringLiteral("DeleteAccountDialog"));
    setWindowTitle(QStringLiteral("注销账号"));
    setModal(true);

    auto *body = info::paragraph(warningText(), 14, 1.5, &AppTheme::onSurface, this);
    body->setMinimumWidth(360);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(dialogHeading(QStringLiteral("注销账号"), this));
    layout->addWidget(body);
    layout->addLayout(dialogButtons(this, QStringLiteral("取消"), QStringLiteral("确认注销"), DialogAccent::danger));
    // Stops the dialog from being resized below the minimum size of its contents.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}
