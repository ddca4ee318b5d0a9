#pragma once

#include "services/backend/help_content.h"
#include "ui/widgets/url_opener.h"

#include <QWidget>

class AppLocalizations;
class BackendClient;
class Clipboard;
class Clock;
class QVBoxLayout;
class QLabel;

// The example prompts shown until the server supplies others; Chinese in
// every language.
QList<HelpExample> defaultExamplePrompts();

// The application's help screen: what it is, how to start, the chart systems
// of this build, the classical sources, tips, examples copied with a tap,
// advanced usage, the referral programme, how to get more help and the ICP
// record. The server may replace the examples and the contact line.
class HelpPage : public QWidget
{
    Q_OBJECT
public:
    struct Dependencies
    {
        BackendClient &backend;
        Clock &clock;
        Clipboard &clipboard;
        UrlOpener openUrl;
        const AppLocalizations &texts;
    };

    explicit HelpPage(Dependencies deps, QWidget *parent = nullptr);

    const HelpContent &content() const { return content_; }

private:
    QWidget *headerCard();
    QWidget *pageCard(char32_t icon, const QString &title, const QString &subtitle, const char *name);
    QWidget *contactCard();
    QWidget *footer();
    void addSections(QVBoxLayout *column);
    void showContent();
    void copy(const QString &text, const QString &message);

    Dependencies deps_;
    HelpContent content_;
    QVBoxLayout *examples_ = nullptr;
    QLabel *contact_ = nullptr;
};
