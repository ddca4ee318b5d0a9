#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// The shared layout of the community and official-account pages: a centred
// scrolling column with a 72 × 72 gradient badge holding a white symbol, the
// bold title, the muted subtitle and the QR card (the image at 220 × 220 on
// a white panel with a soft shadow). The page adds its instructions and its
// copy button to the returned column.
QVBoxLayout *weChatPageColumn(QWidget *page, const QString &appBarTitle, char32_t symbol, const QString &title,
                              const QString &subtitle, const QString &qrAsset);

// A tinted panel of instructions: the heading in accent bold with a small
// icon, then the panel's own entries (added to the returned layout).
QVBoxLayout *instructionsPanel(QVBoxLayout *column, char32_t icon, const QString &heading, bool outlined);
