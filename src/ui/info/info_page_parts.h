#pragma once

#include "ui/widgets/live_theme.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

// The pieces the information pages are built from. Every colour is a theme
// role, read when painted or re-applied after a theme switch.
namespace info {

// A rounded panel behind the layout it holds: a fill, an optional 1-pixel
// border, an optional accent stripe along the left edge and an optional soft
// shadow below it.
class Panel : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        ThemeRole fill = &AppTheme::surfaceContainer;
        std::optional<ThemeRole> border;
        qreal fillAlpha = 1.0;
        qreal radius = 12;
        bool leftStripe = false;
        bool shadow = false;
    };

    explicit Panel(Look look, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look look_;
};

// A short text on a filled accent shape: a circle in the accent colour, or
// a rounded square tinted with it.
class Badge : public QWidget
{
    Q_OBJECT
public:
    Badge(const QString &text, int size, bool round, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    bool round_;
};

// A full page: the title bar with its back action over a vertical scroll
// area. The returned layout is the column inside it, held at a readable
// width and centred in wide windows.
QVBoxLayout *scrollingPage(QWidget *page, const QString &title, QScrollArea **scrollArea = nullptr);

// A plain-text label in the given pixel size and weight whose colour follows
// the role through theme switches.
QLabel *label(const QString &text, int pixelSize, int weight, ThemeRole role, QWidget *parent, bool wrap = true);

// A wrapping paragraph with the given line height (a factor of the font
// height). The text is escaped: it never reads as markup.
QLabel *paragraph(const QString &text, int pixelSize, qreal lineHeight, ThemeRole role, QWidget *parent,
                  bool italic = false, int weight = 400);

// A Material icon in the role's colour, redrawn after a theme switch.
QLabel *icon(char32_t codePoint, int size, ThemeRole role, QWidget *parent);

}  // namespace info
