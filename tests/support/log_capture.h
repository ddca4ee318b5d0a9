#pragma once

#include <QStringList>
#include <QtMessageHandler>

// Collects the program's log lines while it exists; the lines still reach
// the previous handler.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    QStringList lines() const;
    bool contains(const QString &fragment) const;
    int count(const QString &fragment) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler previous_;
    QStringList lines_;
};
