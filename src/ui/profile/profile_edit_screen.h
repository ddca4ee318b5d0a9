#pragma once


#include <QDate>
#include <QTime>
#include <QWidget>

#include <optional>

class AppLocalizations;
class AuthProvider;
class BackendClient;
class BusyButton;
class Clock;
class EventTracker;
class QLabel;
class QLineEdit;
class QToolButton;

struct ProfileEditServices
{
    AuthProvider &auth;
    BackendClient &backend;
    EventTracker &events;
    Clock &clock;
    const AppLocalizations &texts;
};

// A stored birth date or time: the value the editor understood, or the
// stored text as it is when the editor cannot read it, so that a save that
// does not touch the field sends it back unchanged.
template <typename T>
struct StoredValue
{
    std::optional<T> value;
    std::optional<QString> unreadText;

    bool isSet() const { return value || unreadText; }
};

// Reads "YYYY-MM-DD"; anything else is kept as unread text.
StoredValue<QDate> readBirthDate(const std::optional<QString> &text);
// Reads "H:m" with an hour 0–23 and a minute 0–59; anything else is kept as
// unread text.
StoredValue<QTime> readBirthTime(const std::optional<QString> &text);

// The signed-in user's basic data, birth data and password. Starts from the
// user once; sends the profile, then the password, re-reads the user and
// closes itself.
class ProfileEditScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileEditScreen(ProfileEditServices services, QWidget *parent = nullptr);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *pickerRow(char32_t icon, QLabel *&label, QToolButton *&clear, void (ProfileEditScreen::*open)());
    QWidget *genderRow();
    void openDatePicker();
    void openTimePicker();
    void refresh();
    void showMessage(const QString &text);

    void saveProfile();
    std::optional<QString> refusal() const;
    QString updatedFields() const;
    void saveFailed(const QString &text);

    ProfileEditServices services_;
    bool open_ = true;
    bool saving_ = false;
    bool phoneEdited_ = false;

    StoredValue<QDate> birthDate_;
    StoredValue<QTime> birthTime_;
    std::optional<QString> gender_;
    std::optional<QString> birthPlace_;
    std::optional<double> longitude_;
    std::optional<double> latitude_;
    std::optional<QString> timeZone_;

    BusyButton *save_;
    QLineEdit *username_;
    QLineEdit *phone_;
    QLineEdit *email_;
    QLabel *dateLabel_;
    QToolButton *clearDate_;
    QLabel *timeLabel_;
    QToolButton *clearTime_;
    QList<QToolButton *> genderChips_;
    QLineEdit *newPassword_;
    QLineEdit *confirmation_;
};
