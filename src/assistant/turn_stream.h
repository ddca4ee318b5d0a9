#pragma once

#include <QObject>
#include <QString>

// A stream of text pieces with one listener. The producer emits pieces and
// closes it once; the listener may cancel it, after which nothing more is
// emitted, not even finished().
class TurnStream : public QObject
{
    Q_OBJECT
public:
    explicit TurnStream(QObject *parent = nullptr) : QObject(parent) {}

    bool isOpen() const { return !closed_ && !cancelled_; }
    bool isCancelled() const { return cancelled_; }

    // Listener side.
    void cancel();

    // Producer side; both do nothing once the stream is closed or cancelled.
    void emitPiece(const QString &text);
    void close();

signals:
    void piece(const QString &text);
    void finished();
    // The listener cancelled: the producer stops.
    void cancelled();

private:
    bool closed_ = false;
    bool cancelled_ = false;
};
