#pragma once

#include <QUrl>

#include <functional>

// Opens an address outside the application. Screens take one so that tests
// can see what would have been opened.
using UrlOpener = std::function<void(const QUrl &)>;

// The operating system's browser; only http and https addresses are opened.
void openInBrowser(const QUrl &url);
