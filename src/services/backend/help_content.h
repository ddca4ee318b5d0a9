#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class BackendClient;
class QObject;

struct HelpExample
{
    QString label;
    QString example;
};

// What the help page shows from the server: its examples and contact text.
struct HelpContent
{
    QList<HelpExample> examples;
    QString contactText;
};

// Takes "help_examples" and "contact_info" from a public configuration answer;
// values that do not decode leave the content as it was. True when changed.
bool applyHelpConfig(const QMap<QString, QString> &config, HelpContent &content);

// Fetches the two public values for the help page, fills `content` (owned by
// the page) and calls redraw, only while the page exists.
void loadHelpContent(BackendClient &backend, QObject *page, HelpContent &content, std::function<void()> redraw);
