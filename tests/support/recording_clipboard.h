#pragma once

#include "ui/widgets/clipboard.h"

#include <QStringList>

// Keeps every text written to the clipboard, in order.
struct RecordingClipboard : Clipboard
{
    QStringList texts;
    void setText(const QString &text) override { texts << text; }
};
