#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

// A titled section that shows its entries only while expanded: a header row
// with a leading icon, the bold title and a chevron; a tap toggles it.
class CollapsibleSection : public QWidget
{
    Q_OBJECT
public:
    CollapsibleSection(char32_t icon, const QString &title, bool expanded, QWidget *parent);

    QString title() const { return title_; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    QToolButton *header() const { return header_; }
    // The entries, shown below the header while expanded.
    QVBoxLayout *entries() const { return entries_; }

private:
    void showChevron();

    QString title_;
    QLabel *chevron_;
    QToolButton *header_;
    QWidget *body_;
    QVBoxLayout *entries_;
};
