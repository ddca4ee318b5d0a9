#pragma once

#include <QString>

#include <stdexcept>

// A failure of the local conversation store: the database could not be
// opened or upgraded, or a statement failed. Store operations throw it and
// leave the handling to their callers.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    const QString &message() const { return message_; }

private:
    QString message_;
};
