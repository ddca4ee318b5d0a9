#pragma once

#include <QString>

class QHBoxLayout;
class QWidget;

// The title bar of a full page: a back button that closes the page, the
// title in 20 px, and room at its end for the page's actions (added to the
// returned layout).
QHBoxLayout *pageTitleBar(QWidget *page, const QString &title);
