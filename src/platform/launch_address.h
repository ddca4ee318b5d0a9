#pragma once

#include <QString>
#include <QStringList>

// The address the application was launched with (a link registered for the
// application arrives as a command-line argument): the first argument after
// the program that carries a URL scheme, empty when there is none.
QString launchAddress(const QStringList &arguments);
