/*
 * Shows the signed-in user's profile as an editable form and saves it. The form is filled once
 * from the user, later changes go into member values or stay in the line edits, and refresh()
 * redraws the save button, birth rows and gender chips from those members. A save checks the
 * input, sends the profile, then a new password if one was typed, then reloads the user and closes
 * the page. The requests can outlast the page, so their callbacks reach it only through a guarded
 * pointer and an open flag.
 */
#include "ui/profile/profile_edit_screen.h"

#include "app/texts/app_localizations.h"
#include "core/clock.h"
#include "services/auth/auth_provider.h"
#include "services/auth/event_tracker.h"
#include "services/backend/backend_client.h"
#include "ui/profile/birth_place_field.h"
#include "ui/profile/section_header.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/click_handler.h"
#include "ui/widgets/form_field.h"
#include "ui/widgets/material_icons.h"
#include "ui/widgets/message_bar.h"
#include "ui/widgets/page_title_bar.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageMs = 4000;

// These are the values held in gender_ and sent with the save. The chips show localized labels but
// compare against these, so changing them would stop stored genders from matching.
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");

// Pads with a leading zero: 7 becomes "07", 12 stays "12".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Hour 7 and minute 5 give "07:05", a form readBirthTime() reads back. Seconds are dropped.
QString timeText(const QTime &time)
{
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

// The text a stored value is sent as: the understood value written out, or
// the unread text as it was.
template <typename T, typename Format>
std::optional<QString> sentText(const StoredValue<T> &stored, Format format)
{
    if (stored.value)
        return format(*stored.value);
    // Passing unread text through keeps a save from wiping a stored value that could not be
    // parsed: a date stored as "1990/05/01" goes back unchanged unless the user picks or clears
    // it. With neither part set the result is none.
    return stored.unreadText;
}

// A dialog with `body` above OK and Cancel, opened window-modal.
QDialog *pickerDialog(const QString &name, QWidget *body, QWidget *parent)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog becomes the owner of the body, which the callers create without a parent, so
    // closing deletes both together.
    body->setParent(dialog);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addWidget(buttons);
    // Returned without being shown; the caller connects accepted first and then calls open().
    return dialog;
}

}  // namespace

// Has three outcomes: no text gives an empty value, "1990-05-01" gives a date, and any other text,
// such as "1990/05/01", is kept as unread text so that it can still be shown and sent back.
StoredValue<QDate> readBirthDate(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QDate date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return {date, std::nullopt};
    return {std::nullopt, text};
}

// Accepts exactly two numbers around one colon. "7:5" is read as 07:05 and would be saved in that
// form, while "12:30:00" has three parts and "24:00" is no valid time, so both are kept as unread
// text.
StoredValue<QTime> readBirthTime(const std::optional<QString> &text)
{
    if (!text)
        return {};
    const QStringList parts = text->split(QLatin1Char(':'));
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts.size() == 2 ? parts[0].toInt(&hourOk) : -1;
    const int minute = parts.size() == 2 ? parts[1].toInt(&minuteOk) : -1;
    if (hourOk && minuteOk && QTime::isValid(hour, minute, 0))
        return {QTime(hour, minute), std::nullopt};
    return {std::nullopt, text};
}

// The page deletes itself on close, so it must be created on the heap and not be used by its owner
// after that.
ProfileEditScreen::ProfileEditScreen(ProfileEditServices services, QWidget *parent)
    : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("ProfileEditScreen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    const AppLocalizations &texts = services_.texts;

    QHBoxLayout *bar = pageTitleBar(this, texts.profile());
    save_ = new BusyButton(texts.save(), 18, 2, this);
    save_->setObjectName(QStringLiteral("saveButton"));
    save_->setFlat(true);
    connect(save_, &QPushButton::clicked, this, &ProfileEditScreen::saveProfile);
    bar->addWidget(save_);
    bar->addSpacing(4);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form is built without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(buildForm());
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(bar);
    outer->addWidget(scroll);
    // Has to come last, since refresh() uses the save button, the labels and the gender chips
    // without checking that they exist.
    refresh();
}

QWidget *ProfileEditScreen::buildForm()
{
    const AppLocalizations &texts = services_.texts;
    const std::optional<AuthUser> &user = services_.auth.user();
    // The user is read only here, so a later change to the signed-in user does not reach an open
    // form. Without a user every field starts empty.
    birthDate_ = readBirthDate(user ? user->birthDate : std::nullopt);
    birthTime_ = readBirthTime(user ? user->birthTime : std::nullopt);
    if (user) {
        gender_ = user->gender;
        birthPlace_ = user->birthPlace;
        longitude_ = user->birthLongitude;
        latitude_ = user->birthLatitude;
        timeZone_ = user->birthTimezone;
    }

    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    layout->addWidget(sectionHeader(texts.basicInfo(), std::nullopt, form));
    const LabeledInput username = labeledInput(texts.username(), material::person, form);
    username_ = username.edit;
    username_->setObjectName(QStringLiteral("username"));
    username_->setText(user ? user->username : QString());
    layout->addWidget(username.field);

    const LabeledInput phone = labeledInput(texts.phone(), material::phone, form);
    phone_ = phone.edit;
    phone_->setObjectName(QStringLiteral("phone"));
    phone_->setText(user ? user->phone.value_or(QString()) : QString());
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    const QColor text = palette().color(QPalette::WindowText);
    phone_->setStyleSheet(
        outlinedStyle(QStringLiteral("QLineEdit"), palette(), QColor(text.red(), text.green(), text.blue(), 26)));
    // textEdited fires for typing but not for setText(), so filling in the stored number does not
    // count as an edit. refusal() relies on this.
    connect(phone_, &QLineEdit::textEdited, this, [this] { phoneEdited_ = true; });
    layout->addWidget(phone.field);

    const LabeledInput email = labeledInput(texts.email(), material::mail, form);
    email_ = email.edit;
    email_->setObjectName(QStringLiteral("email"));
    email_->setText(user ? user->email.value_or(QString()) : QString());
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    layout->addWidget(email.field);

    layout->addSpacing(12);
    layout->addWidget(sectionHeader(texts.birthInformation(), texts.personalizedAnalysisHint(), form));
    layout->addWidget(pickerRow(material::calendar, dateLabel_, clearDate_, &ProfileEditScreen::openDatePicker));
    clearDate_->setObjectName(QStringLiteral("clearDate"));
    // Assigning an empty value drops the parsed date and any unread text alike, so the next save
    // carries no date.
    connect(clearDate_, &QToolButton::clicked, this, [this] {
        birthDate_ = {};
        refresh();
    });
    layout->addWidget(pickerRow(material::clock, timeLabel_, clearTime_, &ProfileEditScreen::openTimePicker));
    clearTime_->setObjectName(QStringLiteral("clearTime"));
    connect(clearTime_, &QToolButton::clicked, this, [this] {
        birthTime_ = {};
        refresh();
    });
    layout->addWidget(genderRow());
    layout->addWidget(new BirthPlaceField(texts, birthPlace_,
                                          [this](const PickedPlace &place) {
                                              birthPlace_ = place.place;
                                              longitude_ = place.longitude;
                                              latitude_ = place.latitude;
                                              timeZone_ = place.timeZone;
                                          },
                                          form));

    layout->addSpacing(12);
    layout->addWidget(sectionHeader(QStringLiteral("设置密码"),
                                    QStringLiteral("输入两次新密码，一致即可保存；设置后可用密码登录"), form));
    const LabeledInput password = labeledInput(QStringLiteral("新密码（6位以上）"), material::lock, form);
    newPassword_ = password.edit;
    newPassword_->setObjectName(QStringLiteral("newPassword"));
    addRevealToggle(newPassword_);
    layout->addWidget(password.field);
    const LabeledInput confirmation = labeledInput(QStringLiteral("确认新密码"), material::lock, form);
    confirmation_ = confirmation.edit;
    confirmation_->setObjectName(QStringLiteral("confirmation"));
    confirmation_->setEchoMode(QLineEdit::Password);
    layout->addWidget(confirmation.field);
    layout->addStretch(1);
    return form;
}

// Hands the new label and clear button back through the two reference parameters, which are page
// members. They are valid only after this call, so the caller names and connects the clear button
// afterwards.
QWidget *ProfileEditScreen::pickerRow(char32_t icon, QLabel *&label, QToolButton *&clear,
                                      void (ProfileEditScreen::*open)())
{
    auto *row = new QFrame(this);
    row->setObjectName(QStringLiteral("pickerRow"));
    // A QLabel is a QFrame as well; naming the row in the selector keeps the outline off the
    // labels inside it.
    row->setStyleSheet(outlinedStyle(QStringLiteral("QFrame#pickerRow"), palette()));
    onClick(row, [this, open] { (this->*open)(); });
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 4, 6);
    auto *iconLabel = new QLabel(row);
    iconLabel->setPixmap(material::icon(icon, palette().color(QPalette::PlaceholderText), 20).pixmap(20, 20));
    layout->addWidget(iconLabel);
    label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label, 1);
    clear = new QToolButton(row);
    clear->setAutoRaise(true);
    clear->setIcon(material::icon(material::close, palette().color(QPalette::PlaceholderText), 18));
    layout->addWidget(clear);
    row->setMinimumHeight(44);
    return row;
}

QWidget *ProfileEditScreen::genderRow()
{
    const AppLocalizations &texts = services_.texts;
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 0, 0);
    auto *icon = new QLabel(row);
    icon->setPixmap(material::icon(material::gender, palette().color(QPalette::PlaceholderText), 20).pixmap(20, 20));
    layout->addWidget(icon);
    auto *caption = new QLabel(texts.gender() + QStringLiteral("："), row);
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    const QColor primary = palette().color(QPalette::Highlight);
    // The order matters: refresh() takes chip 0 for male and chip 1 for female.
    for (const auto &[label, value] : {std::pair{texts.male(), kMale}, std::pair{texts.female(), kFemale}}) {
        auto *chip = new QToolButton(row);
        chip->setObjectName(value == kMale ? QStringLiteral("maleChip") : QStringLiteral("femaleChip"));
        chip->setText(label);
        chip->setCheckable(true);
        chip->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; padding: 4px 14px; }"
                                           "QToolButton:checked { background: %2; }")
                                .arg(palette().color(QPalette::Mid).name(),
                                     QColor(primary.red(), primary.green(), primary.blue(), 60).name(QColor::HexArgb)));
        // A click on the selected chip clears the gender. A checkable button has already toggled
        // itself by now, so refresh() sets both chips again from gender_; with female selected, a
        // click on male checks chip 0 and unchecks chip 1. setChecked() does not emit clicked, so
        // this does not loop.
        connect(chip, &QToolButton::clicked, this, [this, value] {
            gender_ = gender_ == value ? std::nullopt : std::optional<QString>(value);
            refresh();
        });
        genderChips_.append(chip);
        layout->addWidget(chip);
    }
    layout->addStretch(1);
    return row;
}

void ProfileEditScreen::openDatePicker()
{
    // Today, by the injected clock, is the last day on offer, unless the stored date lies even
    // later.
    const QDate today = services_.clock.now().toLocalTime().date();
    // Without a parsed date, which includes unread text, the calendar starts at 1 January 1990.
    const QDate initial = birthDate_.value.value_or(QDate(1990, 1, 1));
    auto *calendar = new QCalendarWidget;
    // A stored date outside the usual range stays reachable.
    calendar->setDateRange(qMin(QDate(1940, 1, 1), initial), qMax(today, initial));
    calendar->setSelectedDate(initial);
    QDialog *dialog = pickerDialog(QStringLiteral("birthDatePicker"), calendar, this);
    // Only OK changes the date; cancelling keeps the old one, unread text included. Accepting
    // without touching the calendar still stores the day it started on, and that replaces any
    // unread text.
    connect(dialog, &QDialog::accepted, this, [this, calendar] {
        birthDate_ = {calendar->selectedDate(), std::nullopt};
        refresh();
    });
    dialog->open();
}

void ProfileEditScreen::openTimePicker()
{
    // Starts at noon when no time could be parsed. As with the date, pressing OK stores the shown
    // time and discards unread text.
    auto *edit = new QTimeEdit(birthTime_.value.value_or(QTime(12, 0)));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    QDialog *dialog = pickerDialog(QStringLiteral("birthTimePicker"), edit, this);
    connect(dialog, &QDialog::accepted, this, [this, edit] {
        birthTime_ = {edit->time(), std::nullopt};
        refresh();
    });
    dialog->open();
}

// Derives what is shown from the members and changes none of them, so code that alters the birth
// date, birth time, gender or saving_ has to call it afterwards.
void ProfileEditScreen::refresh()
{
    const AppLocalizations &texts = services_.texts;
    save_->setBusy(saving_);
    save_->setEnabled(!saving_);

    // The localized date is for display only and differs from the text that is sent. Unread text
    // is shown as it is, so the user can see what is stored; the prompt appears only when there is
    // neither.
    const QString dateText = birthDate_.value
                                 ? texts.fullDate(birthDate_.value->year(), birthDate_.value->month(),
                                                  birthDate_.value->day())
                                 : birthDate_.unreadText.value_or(texts.selectBirthDate());
    dateLabel_->setText(dateText);
    dateLabel_->setForegroundRole(birthDate_.isSet() ? QPalette::WindowText : QPalette::PlaceholderText);
    clearDate_->setVisible(birthDate_.isSet());

    timeLabel_->setText(sentText(birthTime_, timeText).value_or(texts.selectBirthTime()));
    timeLabel_->setForegroundRole(birthTime_.isSet() ? QPalette::WindowText : QPalette::PlaceholderText);
    clearTime_->setVisible(birthTime_.isSet());

    // A stored gender other than the two constants leaves both chips unchecked, yet it stays in
    // gender_ and is sent back with a save.
    genderChips_[0]->setChecked(gender_ == kMale);
    genderChips_[1]->setChecked(gender_ == kFemale);
}

void ProfileEditScreen::showMessage(const QString &text)
{
    MessageBar::show(this, text, kMessageMs, services_.clock);
}

// The first input problem, in the order the form is checked.
std::optional<QString> ProfileEditScreen::refusal() const
{
    const AppLocalizations &texts = services_.texts;
    const QString phone = phone_->text().trimmed();
    const QString email = email_->text().trimmed();
    // Passwords are taken untrimmed, so spaces count towards the length and must match in both
    // fields.
    const QString password = newPassword_->text();
    const QString confirmation = confirmation_->text();
    // Counted after trimming: " a " has one character and is refused.
    if (username_->text().trimmed().size() < 2)
        return texts.usernameTooShort();
    // The phone is never sent; a stored one is checked only once edited.
    if (phoneEdited_ && !phone.isEmpty() && phone.size() < 11)
        return texts.invalidPhone();
    // An empty email is allowed; otherwise the only demand is an "@" somewhere in it.
    if (!email.isEmpty() && !email.contains(QLatin1Char('@')))
        return texts.invalidEmail();
    // Text in either field means a password change is wanted. With only the confirmation filled
    // in, the password has length 0 and is refused as too short; "abc123" against "abc124" passes
    // the length check and fails the comparison.
    if (!password.isEmpty() || !confirmation.isEmpty()) {
        if (password.size() < 6)
            return texts.passwordTooShort();
        if (password != confirmation)
            return texts.passwordsDoNotMatch();
    }
    return std::nullopt;
}

void ProfileEditScreen::saveProfile()
{
    // Stops a second save while one is under way. The flag goes back to false only in
    // saveFailed(), because a successful save closes the page.
    if (saving_)
        return;
    if (const std::optional<QString> problem = refusal())
        return showMessage(*problem);
    saving_ = true;
    refresh();

    ProfileUpdate update;
    update.username = username_->text().trimmed();
    update.email = email_->text().trimmed();
    // Written in the same pattern readBirthDate() parses, so a saved date can be read again.
    update.birthDate = sentText(birthDate_, [](const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); });
    update.birthTime = sentText(birthTime_, timeText);
    update.gender = gender_;
    update.birthPlace = birthPlace_;
    update.birthLongitude = longitude_;
    update.birthLatitude = latitude_;
    update.birthTimezone = timeZone_;
    // Copied now, so that the password sent later is the one just checked, even if the field is
    // edited or the page is destroyed while the profile request runs.
    const QString password = newPassword_->text();

    // The requests go on when the page closes meanwhile; only what the page
    // shows stops.
    QPointer<ProfileEditScreen> self(this);
    // Both tests are needed. After closing, the page exists until Qt deletes it, with open_
    // already false; after deletion the pointer is null.
    const auto shown = [self] { return self && self->open_; };
    // The callbacks use these references because services_ is a member of the page and is
    // destroyed with it.
    BackendClient &backend = services_.backend;
    AuthProvider &auth = services_.auth;
    EventTracker &events = services_.events;
    const AppLocalizations &texts = services_.texts;
    // After the page has closed, a failure is dropped silently, as there is no form left to
    // correct.
    const auto failed = [self, shown](const QString &text) {
        if (shown())
            self->saveFailed(text);
    };
    // The saved profile is read back also when the page has gone meanwhile.
    const auto finish = [self, shown, &auth, &texts] {
        auth.refreshUser([self, shown, &texts] {
            if (!shown())
                return;
            // On the window: the page stack that holds this page keeps its
            // current page above any other child, which would hide the bar.
            MessageBar::show(self->window(), texts.profileUpdated(), kMessageMs, self->services_.clock);
            // Comes last, because closing emits closed() and schedules the page for deletion.
            self->close();
        });
    };
    // The backend rather than the page is passed along with the callback, which fits requests that
    // go on after closing. The field names are collected now, while the page certainly exists and
    // the form still matches what is sent.
    backend.updateProfile(update, &backend,
                          [&backend, &events, fields = updatedFields(), password, failed,
                           finish](const std::optional<AuthUser> &user) {
                              if (!user)
                                  return failed(
                                      backend.lastAuthError.value_or(QStringLiteral("资料保存失败，请稍后再试")));
                              // Recorded once the profile itself is accepted, so the event stands
                              // even if the password step then fails.
                              events.track(QStringLiteral("update_profile"), Json{{"fields", json::toStd(fields)}});
                              // An empty password means no change was asked for, since refusal()
                              // has already turned away a confirmation typed on its own.
                              if (password.isEmpty())
                                  return finish();
                              backend.setPassword(password, &backend,
                                                  [failed, finish](const std::optional<QString> &failure) {
                                                      // A value here is the error text. The profile has
                                                      // been accepted by then, but the page stays open and
                                                      // the user is not reloaded; another try sends the
                                                      // profile again before the password.
                                                      if (failure)
                                                          return failed(*failure);
                                                      finish();
                                                  });
                          });
}

// The names of the fields the save sends, for the "update_profile" event.
QString ProfileEditScreen::updatedFields() const
{
    QStringList fields = {QStringLiteral("username"), QStringLiteral("phone"), QStringLiteral("email")};
    // Optional fields are named only when they hold something, so a value the user has just
    // cleared does not appear. An unread date or time is judged by isSet() like a parsed one.
    if (birthDate_.isSet())
        fields << QStringLiteral("birth_date");
    if (birthTime_.isSet())
        fields << QStringLiteral("birth_time");
    if (gender_)
        fields << QStringLiteral("gender");
    if (birthPlace_)
        fields << QStringLiteral("birth_place");
    // With only a gender set, the result is "username,phone,email,gender".
    return fields.join(QLatin1Char(','));
}

// Ends the busy state and leaves all input in place, so the user can correct it and save again.
void ProfileEditScreen::saveFailed(const QString &text)
{
    showMessage(shownErrorText(text));
    saving_ = false;
    refresh();
}

void ProfileEditScreen::closeEvent(QCloseEvent *event)
{
    // The flag is cleared before the signal goes out, so a slot that closes the page again cannot
    // cause a second closed(). It also tells the callbacks of a running save to leave the page
    // alone.
    if (open_) {
        open_ = false;
        emit closed();
    }
    QWidget::closeEvent(event);
}
