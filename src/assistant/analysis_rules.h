#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class BackendClient;

// The custom analysis rules the server supplies at start-up: general rules
// ("output_format", "wuxing", "re_divination") and the
// interpretation guides of each chart system ("bazi", ..., "jyotish0".."jyotish4",
// "jyotish_qa"). Empty until loaded; kept in the server's order.
class AnalysisRules
{
public:
    // GET "/analysis_rules". A failed request leaves the rules empty; a reply
    // of another shape leaves them as they were. The rules object is the
    // process's one and outlives `context`.
    void load(BackendClient &backend, QObject *context, std::function<void()> done = {});

    bool isEmpty() const { return rules_.isEmpty(); }
    qsizetype size() const { return rules_.size(); }
    QStringList keys() const;
    // The text under `key`; empty when there is none.
    QString text(const QString &key) const;

private:
    QList<QPair<QString, QString>> rules_;
};

// The line that introduces an interpretation guide appended to a
// tool result, labelled for the rules key it belongs to.
QString interpretationSpecHeader(const QString &key);
