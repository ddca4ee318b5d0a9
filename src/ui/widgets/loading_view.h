#pragma once

class QWidget;

// A page's body while it loads: an endless progress bar in the middle.
QWidget *loadingView(QWidget *parent);
