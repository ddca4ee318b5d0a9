#pragma once

#include <QString>

// Where copied texts go: the system clipboard in the application, a
// recording stand-in in tests.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

class SystemClipboard : public Clipboard
{
public:
    void setText(const QString &text) override;
};
