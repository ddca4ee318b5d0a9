/*
 * Asks for a payout method and an account and passes both to a callback. The two method buttons
 * write their choice to method_ on a click, and the account stays in its line edit until
 * submitPayout reads it. The confirm button and the Return key both lead to submitPayout, which
 * closes the dialog before it calls back; cancel rejects the dialog without calling back.
 */
#include "ui/referral/payout_dialog.h"

#include "app/texts/app_localizations.h"
#include "app/theme/app_theme.h"
#include "ui/referral/referral_format.h"
#include "ui/widgets/button_style.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/text_labels.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The method labels and the account hint read the same in every language.
const QString wechatLabel = QStringLiteral("微信");
const QString bankLabel = QStringLiteral("银行卡");
const QString accountHint = QStringLiteral("请输入微信号或银行卡号");

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

}  // namespace

// Only the checkable state is set here; that one choice excludes the other comes from the button
// group in PayoutDialog.
PayoutMethodChoice::PayoutMethodChoice(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = font();
    bold.setPixelSize(14);
    bold.setWeight(QFont::DemiBold);
    setFont(bold);
}

QSize PayoutMethodChoice::sizeHint() const
{
    // Leaves 16 px on either side of the label.
    return QSize(fontMetrics().horizontalAdvance(text()) + 32, 44);
}

void PayoutMethodChoice::paintEvent(QPaintEvent *)
{
    const AppTheme theme = themeInForce();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = isChecked() ? 1.5 : 1.0;
    // A pen is centred on its path, so the box is inset by half the pen width. For the checked 1.5
    // px border that is 0.75 px, which keeps the stroke inside the widget instead of clipped at
    // its edges.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(isChecked() ? theme.primary : theme.outline, width));
    painter.setBrush(isChecked() ? withAlpha(theme.primary, 0.12) : theme.surfaceLevel(theme.surfaceContainer));
    painter.drawRoundedRect(box, 10, 10);
    painter.setPen(isChecked() ? theme.primary : theme.mutedText());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

PayoutDialog::PayoutDialog(qint64 pendingCents, const AppLocalizations &texts, Submit submit, QWidget *parent)
    : QDialog(parent), submit_(std::move(submit))
{
    setObjectName(QStringLiteral("PayoutDialog"));
    setWindowTitle(texts.requestPayout());
    setModal(true);
    setMinimumWidth(360);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->setSpacing(10);
    QLabel *title = textLabel(texts.requestPayout(), 20, QFont::Bold, themeInForce().onSurface, this);
    followForeground(title, &AppTheme::onSurface);
    layout->addWidget(title);
    layout->addSpacing(6);

    // The amount is shown only for information: it is not stored and is not passed to the
    // callback.
    auto *amount = new QLabel(texts.availableAmount() + QStringLiteral(": ") + formatCents(pendingCents), this);
    amount->setObjectName(QStringLiteral("payoutAmount"));
    amount->setTextFormat(Qt::PlainText);
    QFont amountFont = amount->font();
    amountFont.setPixelSize(16);
    amountFont.setBold(true);
    amount->setFont(amountFont);
    layout->addWidget(amount);
    layout->addSpacing(6);

    layout->addWidget(fieldLabel(texts.payoutMethod(), this));
    auto *choices = new QHBoxLayout;
    choices->setSpacing(12);
    auto *group = new QButtonGroup(this);
    // Exclusive means that a click on the checked choice leaves it checked, so a method stays
    // selected.
    group->setExclusive(true);
    for (const auto &[method, label] : {std::pair{PayoutMethod::wechat, wechatLabel}, {PayoutMethod::bank, bankLabel}}) {
        auto *choice = new PayoutMethodChoice(label, this);
        choice->setObjectName(method == PayoutMethod::bank ? QStringLiteral("bankChoice")
                                                           : QStringLiteral("wechatChoice"));
        // Taking the initial check from method_ keeps the display in step with what would be
        // submitted if neither button is clicked.
        choice->setChecked(method == method_);
        group->addButton(choice);
        // The method is captured by value, since the loop variable is gone by the time of a click.
        connect(choice, &QAbstractButton::clicked, this, [this, method] { method_ = method; });
        choices->addWidget(choice, 1);
    }
    layout->addLayout(choices);
    layout->addSpacing(6);

    layout->addWidget(fieldLabel(texts.payoutAccount(), this));
    account_ = new QLineEdit(this);
    account_->setObjectName(QStringLiteral("payoutAccount"));
    account_->setPlaceholderText(accountHint);
    account_->setMinimumHeight(36);
    followTheme(account_, [this](const AppTheme &theme) {
        account_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 4px; padding: 4px 8px;"
                                               " background: transparent; }"
                                               "QLineEdit:focus { border: 1.5px solid %2; }")
                                    .arg(theme.outline.name(), theme.primary.name()));
    });
    // Return in the field submits through this connection alone, because both buttons have
    // auto-default turned off.
    connect(account_, &QLineEdit::returnPressed, this, &PayoutDialog::submitPayout);
    layout->addWidget(account_);
    layout->addSpacing(12);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *cancel = new QPushButton(texts.cancel(), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return in the account
    // field could then press cancel.
    cancel->setAutoDefault(false);
    followForeground(cancel, &AppTheme::primary);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    auto *confirm = new QPushButton(texts.confirmPayout(), this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    // With auto-default on, Return would press this button as well as fire returnPressed, calling
    // submitPayout by two routes.
    confirm->setAutoDefault(false);
    confirm->setMinimumHeight(36);
    buttonStyleOf(*confirm, &AppTheme::onPrimary, std::nullopt, QMargins(18, 6, 18, 6));
    connect(confirm, &QPushButton::clicked, this, &PayoutDialog::submitPayout);
    actions->addWidget(confirm);
    layout->addLayout(actions);
}

// Input made only of spaces counts as empty: nothing happens and the dialog stays open. Otherwise
// the callback gets the trimmed text, so " abc " arrives as "abc".
void PayoutDialog::submitPayout()
{
    const QString account = account_->text().trimmed();
    if (account.isEmpty())
        return;
    // Callback and method are copied before accept(), because closing may lead to the dialog's
    // destruction, and members could not be read after that.
    const Submit submit = submit_;
    const PayoutMethod method = method_;
    // Closing first means that whatever the callback shows does not appear beneath this modal
    // dialog.
    accept();
    submit(method, account);
}
