#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AuthProvider;
class BackendClient;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What an empty chat area shows: the logo, the daily card, the example
// questions, a button that starts a conversation (or leads to sign-in) and
// a link to the help page. The examples load once, the first time the view
// is shown to a signed-in user.
class WelcomeView : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> signIn;
        std::function<void()> startChat;
        std::function<void(const QString &question)> useExample;
        std::function<void()> openHelp;
    };

    WelcomeView(AuthProvider &auth, BackendClient &backend, Actions actions, QWidget *parent = nullptr);

    // The daily sky card, shown to signed-in users above the examples.
    void setDailyCard(QWidget *card);
    // What fills the view behind its content.
    void setBackdrop(QWidget *backdrop);

    const std::optional<QStringList> &examples() const { return examples_; }
    QPushButton *primaryButton() const { return primary_; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void loadExamplesOnce();
    void rebuildExamples();

    AuthProvider &auth_;
    BackendClient &backend_;
    Actions actions_;
    bool examplesRequested_ = false;
    std::optional<QStringList> examples_;
    QWidget *column_;
    QVBoxLayout *columnLayout_;
    QWidget *dailyCard_ = nullptr;
    QWidget *backdrop_ = nullptr;
    QWidget *examplesBox_;
    QVBoxLayout *examplesLayout_;
    QLabel *unreachable_;
    QPushButton *primary_;
};
