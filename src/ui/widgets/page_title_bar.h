#pragma once

#include <QString>

class QHBoxLayout;
class QWidget;

// The title bar of a full page: a button that closes the page (a back arrow
// unless another icon is given), the title in `titleSize` px, and room at its
// end for the page's actions (added to the returned layout).
QHBoxLayout *pageTitleBar(QWidget *page, const QString &title, char32_t closeIcon = 0xE5C4, int titleSize = 20);
