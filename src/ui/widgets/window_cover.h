#pragma once

class QWidget;

// Places `overlay` over the whole window that `from` stands in, above its
// contents, and keeps it as large as the window while both live. The window
// owns the overlay from then on.
void coverWindow(QWidget *overlay, QWidget *from);
