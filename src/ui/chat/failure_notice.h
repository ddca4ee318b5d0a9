#pragma once

#include "app/theme/app_theme.h"

#include <QString>

#include <optional>

class QWidget;

// A failed reply whose failure text came after streamed text, in its two
// parts.
struct FailedReplyParts
{
    QString answer;
    QString notice;
};

// The streamed text and the failure text of a reply that ends with one of the
// model failure texts after some text of its own; none otherwise.
std::optional<FailedReplyParts> splitFailedReply(const QString &content);

// The text with the markup left open at its end ended: lone markers at the
// very end dropped, an open "**", "*", "`" or code fence closed.
QString withOpenMarkupEnded(const QString &text);

// The failure text as a notice: the error colour on a tint of it, with the
// error icon.
QWidget *failureNotice(const AppTheme &theme, const QString &text, QWidget *parent);
