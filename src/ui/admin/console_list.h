#pragma once

#include <QLineEdit>
#include <QScrollArea>

class QAction;
class QLabel;
class QVBoxLayout;

// The scrolling list of a console tab: cards one below the other, in blocks
// of one page each, so that adding a page lays out and moves only the new
// block, not every card above it. nearEnd() fires as the view comes within
// 200 pixels of the end.
class ConsoleCardList : public QScrollArea
{
    Q_OBJECT
public:
    explicit ConsoleCardList(QWidget *parent = nullptr);

    // The widget new cards are made in before add() places them.
    QWidget *cardParent() const { return widget(); }
    void add(QWidget *card);
    // Drops the blocks that deleted cards left empty.
    void dropEmptyBlocks();
    void setUpdatesPaused(bool paused);

signals:
    void nearEnd();

private:
    QVBoxLayout *cardLayout_;
    QList<QWidget *> blocks_;
};

// A console tab's search field: a search icon, the hint, and a clear button
// shown while the applied search is not empty. Return applies the typed
// text unchanged; the clear button empties the field and applies "".
class ConsoleSearchField : public QLineEdit
{
    Q_OBJECT
public:
    ConsoleSearchField(const QString &hint, QWidget *parent = nullptr);
    const QString &appliedText() const { return applied_; }
    // The search a request carries: none for an empty one.
    std::optional<QString> search() const;

signals:
    void applied(const QString &text);

private:
    void apply();

    QString applied_;
    QAction *clear_;
};

// The centred footer line of a list tab with a small progress indicator
// after its text.
class ConsoleFooter : public QWidget
{
    Q_OBJECT
public:
    explicit ConsoleFooter(QWidget *parent = nullptr);
    void set(bool visible, const QString &text, bool busy);
    // Empty while hidden.
    QString text() const;
    bool busy() const;

private:
    QLabel *label_;
    QWidget *busy_;
};
