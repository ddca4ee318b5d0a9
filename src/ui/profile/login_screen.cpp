#include "ui/profile/login_screen.h"

#include "core/app_flavor.h"
#include "services/auth/auth_provider.h"
#include "services/auth/device_id_util.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/live_theme.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/tick_box.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCountdownSeconds = 60;
constexpr int kErrorMs = 4000;
constexpr int kNoticeMs = 2000;

const QString kInvalidPhone = QStringLiteral("请输入正确的11位手机号");

// The application icon, 72 px, cropped to cover and rounded by 16 px.
QPixmap appIcon(const QPalette &palette)
{
    constexpr int size = 72;
    QPixmap result(size * 2, size * 2);
    result.setDevicePixelRatio(2.0);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, size, size), 16, 16);
    painter.setClipPath(rounded);
    const QPixmap source(QStringLiteral(":/assets/icon.png"));
    if (source.isNull()) {
        // Without the bundled icon: the initial on the brand colour.
        painter.fillRect(QRectF(0, 0, size, size), palette.color(QPalette::Highlight));
        QFont font;
        font.setPixelSize(36);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette.color(QPalette::HighlightedText));
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, appDisplayName().left(1));
    } else {
        const QPixmap cover = source.scaled(size * 2, size * 2, Qt::KeepAspectRatioByExpanding,
                                            Qt::SmoothTransformation);
        painter.drawPixmap(QRectF(0, 0, size, size), cover,
                           QRectF((cover.width() - size * 2) / 2.0, (cover.height() - size * 2) / 2.0, size * 2,
                                  size * 2));
    }
    return result;
}

// A flat button in the accent: filled, or tinted when fillAlpha is below 255.
void styleButton(QPushButton *button, int fillAlpha, ThemeRole text)
{
    button->setMinimumHeight(48);
    followTheme(button, [button, fillAlpha, text](const AppTheme &theme) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, theme.*text);
        button->setPalette(pal);
        const auto faint = [&theme](int alpha) {
            QColor color = theme.onSurface;
            color.setAlpha(alpha);
            return color.name(QColor::HexArgb);
        };
        QColor fill = theme.primary;
        fill.setAlpha(fillAlpha);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                             " border-radius: 8px; padding: 0 16px; }"
                                             "QPushButton:disabled { background: %3; color: %4; }")
                                  .arg(fill.name(QColor::HexArgb), (theme.*text).name(QColor::HexArgb), faint(30),
                                       faint(97)));
    });
}

// The address of a document page of the application server, over HTTPS.
QUrl documentPage(const QString &serverAddress, const QString &path)
{
    QUrl url(serverAddress);
    url.setScheme(QStringLiteral("https"));
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

}  // namespace

bool isValidPhone(const QString &text)
{
    const QString phone = text.trimmed();
    return phone.size() == 11 && phone.startsWith(QLatin1Char('1'));
}

LoginScreen::LoginScreen(LoginScreenServices services, const std::optional<QString> &inviteCode, QWidget *parent)
    : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("LoginScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(36, 16, 36, 24);
    layout->setSpacing(16);

    auto *back = new QToolButton(column);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    back->setIcon(material::icon(material::arrowBack, &AppTheme::onSurface));
    back->setIconSize(QSize(24, 24));
    connect(back, &QToolButton::clicked, this, &QWidget::close);
    layout->addWidget(back, 0, Qt::AlignLeft);

    auto *icon = new QLabel(column);
    icon->setPixmap(appIcon(palette()));
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    auto *name = new QLabel(appDisplayName(), column);
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = name->font();
    nameFont.setPixelSize(22);
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);
    layout->addWidget(name, 0, Qt::AlignHCenter);

    tabs_ = new QTabBar(column);
    tabs_->addTab(QStringLiteral("验证码登录"));
    tabs_->addTab(QStringLiteral("密码登录"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(false);
    followTheme(tabs_, [this](const AppTheme &theme) {
        tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 10px; border: none; border-bottom: 2px solid %1;"
                                            " color: %2; background: transparent; }"
                                            "QTabBar::tab:selected { color: %3; border-bottom-color: %3; }")
                                 .arg(theme.outlineVariant.name(), theme.onSurfaceVariant.name(),
                                      theme.primary.name()));
    });
    layout->addWidget(tabs_);

    // The error box has a slot of its own, two lines high, so that showing
    // an error does not move the form.
    auto *errorSlot = new QWidget(column);
    auto *errorSlotLayout = new QVBoxLayout(errorSlot);
    errorSlotLayout->setContentsMargins(0, 0, 0, 0);
    errorBox_ = new QLabel(errorSlot);
    errorBox_->setObjectName(QStringLiteral("errorBox"));
    errorBox_->setTextFormat(Qt::PlainText);
    errorBox_->setWordWrap(true);
    followTheme(errorBox_, [this](const AppTheme &theme) {
        QColor tint = theme.error;
        tint.setAlpha(36);
        errorBox_->setStyleSheet(QStringLiteral("QLabel { padding: 12px; border-radius: 8px; background: %1;"
                                                " color: %2; }")
                                     .arg(tint.name(QColor::HexArgb), theme.error.name()));
    });
    errorSlotLayout->addWidget(errorBox_);
    errorSlotLayout->addStretch(1);
    errorSlot->setMinimumHeight(2 * errorBox_->fontMetrics().lineSpacing() + 24);
    layout->addWidget(errorSlot);

    forms_ = new QStackedWidget(column);
    forms_->addWidget(buildSmsTab());
    forms_->addWidget(buildPasswordTab());
    layout->addWidget(forms_);
    layout->addStretch(1);
    connect(tabs_, &QTabBar::currentChanged, forms_, &QStackedWidget::setCurrentIndex);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column);
    keepsThemePalette(column);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    std::optional<QString> start = inviteCode ? std::optional<QString>(inviteCode->trimmed()) : std::nullopt;
    if ((!start || start->isEmpty()) && services_.readReferralCode)
        start = services_.readReferralCode();
    if (start && !start->trimmed().isEmpty()) {
        invitation_->setText(start->trimmed().toUpper());
        showInvitationField();
    }

    connect(&services_.auth, &AuthProvider::changed, this, &LoginScreen::refresh);
    refresh();
}

QWidget *LoginScreen::buildSmsTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(16);

    const LabeledInput phone = labeledInput(QStringLiteral("手机号"), material::phone, tab);
    smsPhone_ = phone.edit;
    smsPhone_->setObjectName(QStringLiteral("smsPhone"));
    smsPhone_->setPlaceholderText(QStringLiteral("请输入11位手机号"));
    smsPhone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    smsPhone_->setMaxLength(11);
    layout->addWidget(phone.field);

    auto *codeRow = new QHBoxLayout;
    codeRow->setSpacing(12);
    const LabeledInput code = labeledInput(QStringLiteral("验证码"), material::lock, tab);
    smsCode_ = code.edit;
    smsCode_->setObjectName(QStringLiteral("smsCode"));
    smsCode_->setPlaceholderText(QStringLiteral("请输入验证码"));
    smsCode_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(smsCode_, &QLineEdit::returnPressed, this, &LoginScreen::smsLogin);
    codeRow->addWidget(code.field, 1);
    codeButton_ = new BusyButton(QStringLiteral("获取验证码"), 18, 2, tab);
    codeButton_->setObjectName(QStringLiteral("codeButton"));
    styleButton(codeButton_, 40, &AppTheme::primary);
    codeButton_->setFixedHeight(56);
    // Wide enough for every label it shows, so the countdown does not resize
    // the code input.
    codeButton_->setFixedWidth(codeButton_->sizeHint().width());
    connect(codeButton_, &QPushButton::clicked, this, &LoginScreen::requestCode);
    codeRow->addWidget(codeButton_, 0, Qt::AlignBottom);
    layout->addLayout(codeRow);

    showInvitation_ = new QPushButton(material::icon(material::ticket, &AppTheme::primary), QStringLiteral("有邀请码？"),
                                      tab);
    showInvitation_->setObjectName(QStringLiteral("showInvitation"));
    showInvitation_->setIconSize(QSize(18, 18));
    showInvitation_->setFlat(true);
    followTheme(showInvitation_, [this](const AppTheme &theme) {
        showInvitation_->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }").arg(theme.primary.name()));
    });
    connect(showInvitation_, &QPushButton::clicked, this, &LoginScreen::showInvitationField);
    layout->addWidget(showInvitation_, 0, Qt::AlignLeft);

    const LabeledInput invitation = labeledInput(QStringLiteral("邀请码（选填）"), material::ticket, tab);
    invitationField_ = invitation.field;
    invitation_ = invitation.edit;
    invitation_->setObjectName(QStringLiteral("invitation"));
    invitation_->setInputMethodHints(Qt::ImhPreferUppercase);
    connect(invitation_, &QLineEdit::textEdited, invitation_, [this](const QString &text) {
        const int cursor = invitation_->cursorPosition();
        invitation_->setText(text.toUpper());
        invitation_->setCursorPosition(cursor);
    });
    invitationField_->hide();
    layout->addWidget(invitationField_);

    layout->addWidget(buildAgreementRow());
    layout->addWidget(buildLoginButton(&LoginScreen::smsLogin));
    auto *note = noteLabel(QStringLiteral("未注册的手机号验证后将自动创建账号"), 12, tab);
    note->setAlignment(Qt::AlignHCenter);
    layout->addWidget(note);
    return tab;
}

QWidget *LoginScreen::buildPasswordTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(16);

    const LabeledInput phone = labeledInput(QStringLiteral("手机号"), material::phone, tab);
    passwordPhone_ = phone.edit;
    passwordPhone_->setObjectName(QStringLiteral("passwordPhone"));
    passwordPhone_->setPlaceholderText(QStringLiteral("请输入手机号"));
    passwordPhone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    layout->addWidget(phone.field);

    const LabeledInput password = labeledInput(QStringLiteral("密码"), material::lock, tab);
    password_ = password.edit;
    password_->setObjectName(QStringLiteral("password"));
    password_->setPlaceholderText(QStringLiteral("请输入密码"));
    addRevealToggle(password_);
    connect(password_, &QLineEdit::returnPressed, this, &LoginScreen::passwordLogin);
    layout->addWidget(password.field);

    layout->addWidget(buildAgreementRow());
    layout->addWidget(buildLoginButton(&LoginScreen::passwordLogin));
    layout->addWidget(noteLabel(QStringLiteral("忘记密码？请切换到「验证码登录」后，在个人资料中通过短信重置"), 12, tab));
    layout->addWidget(noteLabel(QStringLiteral("本应用不面向未满 14 周岁的未成年人"), 11, tab));
    return tab;
}

// The checkbox, "我已阅读并同意" (which flips it) and the two document links.
QWidget *LoginScreen::buildAgreementRow()
{
    auto *row = new QWidget;
    auto *centre = new QHBoxLayout(row);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *wrapped = new QWidget(row);
    auto *flow = new QHBoxLayout(wrapped);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpacing(2);

    auto *box = new TickBox(wrapped);
    box->setObjectName(QStringLiteral("agreement"));
    connect(box, &QCheckBox::toggled, this, [this](bool ticked) {
        agreed_ = ticked;
        refresh();
    });
    agreementBoxes_.append(box);
    flow->addWidget(box);
    auto *phrase = new QLabel(QStringLiteral("我已阅读并同意"), wrapped);
    phrase->setTextFormat(Qt::PlainText);
    onClick(phrase, [box] { box->toggle(); });
    flow->addWidget(phrase);

    const auto addLink = [&](const QString &text, const QString &path) {
        auto *label = new QLabel(wrapped);
        label->setTextFormat(Qt::RichText);
        followTheme(label, [label, text, path](const AppTheme &theme) {
            label->setText(QStringLiteral("<a href=\"%1\" style=\"color: %2; text-decoration: underline;\">%3</a>")
                               .arg(path, theme.primary.name(), text.toHtmlEscaped()));
        });
        label->setOpenExternalLinks(false);
        connect(label, &QLabel::linkActivated, this, [this](const QString &page) {
            services_.openUrl(documentPage(services_.serverAddress, page));
        });
        flow->addWidget(label);
    };
    addLink(QStringLiteral("《用户协议》"), QStringLiteral("/agreement.html"));
    auto *conjunction = new QLabel(QStringLiteral("和"), wrapped);
    conjunction->setTextFormat(Qt::PlainText);
    flow->addWidget(conjunction);
    addLink(QStringLiteral("《隐私政策》"), QStringLiteral("/privacy.html"));

    centre->addStretch(1);
    centre->addWidget(wrapped);
    centre->addStretch(1);
    return row;
}

BusyButton *LoginScreen::buildLoginButton(void (LoginScreen::*login)())
{
    auto *button = new BusyButton(QStringLiteral("登录"), 20, 2);
    button->setObjectName(QStringLiteral("loginButton"));
    styleButton(button, 255, &AppTheme::onPrimary);
    connect(button, &QPushButton::clicked, this, login);
    loginButtons_.append(button);
    return button;
}

void LoginScreen::showInvitationField()
{
    showInvitation_->hide();
    invitationField_->show();
}

void LoginScreen::refresh()
{
    const AuthProvider &auth = services_.auth;
    const std::optional<QString> &error = auth.errorText();
    errorBox_->setVisible(error.has_value());
    errorBox_->setText(error.value_or(QString()));

    codeButton_->setBusy(sending_);
    codeButton_->setLabel(countdown_ == 0 ? QStringLiteral("获取验证码") : QString::number(countdown_) + QLatin1Char('s'));
    codeButton_->setEnabled(countdown_ < 1 && !sending_ && !auth.isBusy());

    for (BusyButton *button : loginButtons_) {
        button->setBusy(auth.isBusy());
        button->setEnabled(!auth.isBusy() && agreed_);
    }
    for (QCheckBox *box : agreementBoxes_) {
        const QSignalBlocker quiet(box);
        box->setChecked(agreed_);
    }
}

void LoginScreen::showMessage(const QString &text, int durationMs)
{
    MessageBar::show(this, text, durationMs, services_.clock);
}

void LoginScreen::requestCode()
{
    const QString phone = smsPhone_->text().trimmed();
    if (!isValidPhone(phone))
        return showMessage(kInvalidPhone, kErrorMs);
    sending_ = true;
    refresh();
    QPointer<LoginScreen> self(this);
    services_.auth.requestSmsCode(phone, [self](const std::optional<QString> &failure) {
        if (!self || !self->open_)
            return;
        self->sending_ = false;
        if (failure) {
            self->refresh();
            return self->showMessage(*failure, kErrorMs);
        }
        self->startCodeCountdown();
        self->showMessage(QStringLiteral("验证码已发送，请查收短信"), kNoticeMs);
    });
}

void LoginScreen::startCodeCountdown()
{
    countdown_ = kCountdownSeconds;
    if (countdownTimer_)
        services_.clock.cancel(*countdownTimer_);
    countdownTimer_ = services_.clock.periodic(1000, this, [this] {
        --countdown_;
        if (countdown_ <= 0) {
            services_.clock.cancel(*countdownTimer_);
            countdownTimer_.reset();
        }
        refresh();
    });
    refresh();
}

bool LoginScreen::checkAgreement()
{
    if (!agreed_)
        showMessage(QStringLiteral("请先阅读并勾选同意《用户协议》与《隐私政策》"), kErrorMs);
    return agreed_;
}

void LoginScreen::smsLogin()
{
    if (!checkAgreement())
        return;
    const QString phone = smsPhone_->text().trimmed();
    const QString code = smsCode_->text().trimmed();
    if (!isValidPhone(phone))
        return showMessage(kInvalidPhone, kErrorMs);
    if (code.size() < 4)
        return showMessage(QStringLiteral("请输入验证码"), kErrorMs);
    const QString invitation = invitation_->text().trimmed();
    services_.auth.smsLogin(code, services_.deviceIds.getDeviceId(), phone,
                            invitation.isEmpty() ? std::nullopt : std::optional<QString>(invitation), loginDone());
}

void LoginScreen::passwordLogin()
{
    if (!checkAgreement())
        return;
    const QString phone = passwordPhone_->text().trimmed();
    const QString password = password_->text();
    if (!isValidPhone(phone))
        return showMessage(kInvalidPhone, kErrorMs);
    if (password.isEmpty())
        return showMessage(QStringLiteral("请输入密码"), kErrorMs);
    services_.auth.passwordLogin(phone, password, loginDone());
}

// The conversation holder is reset even when the page has gone meanwhile, so
// the previous account's conversations never stay on screen.
std::function<void(bool)> LoginScreen::loginDone()
{
    return [self = QPointer<LoginScreen>(this), reset = services_.resetForNewLogin](bool ok) {
        if (!ok)
            return;
        if (reset)
            reset();
        if (self && self->open_)
            self->close();
    };
}

void LoginScreen::closeEvent(QCloseEvent *event)
{
    if (open_) {
        open_ = false;
        if (countdownTimer_)
            services_.clock.cancel(*countdownTimer_);
        countdownTimer_.reset();
        emit closed();
    }
    QWidget::closeEvent(event);
}
