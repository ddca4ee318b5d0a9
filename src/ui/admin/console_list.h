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

    // Makes `cards` match `records` in order. Each card already shown is
    // offered the record at its place: `keep(card, record)` hands it over
    // (the card redraws only what changed) and returns true, or returns false
    // when that card cannot show it, and then it and every card after it are
    // deleted. Each record past the kept cards gets a card from
    // `make(cardParent(), record)`.
    template <typename Card, typename Record, typename Make, typename Keep>
    void syncCards(QList<Card *> &cards, const QList<Record> &records, Make make, Keep keep)
    {
        setUpdatesPaused(true);
        qsizetype kept = 0;
        while (kept < cards.size() && kept < records.size() && keep(*cards.at(kept), records.at(kept)))
            ++kept;
        while (cards.size() > kept)
            delete cards.takeLast();
        dropEmptyBlocks();
        for (qsizetype i = kept; i < records.size(); ++i) {
            Card *card = make(cardParent(), records.at(i));
            add(card);
            cards.append(card);
        }
        setUpdatesPaused(false);
    }

signals:
    void nearEnd();

private:
    QVBoxLayout *cardLayout_;
    QList<QWidget *> blocks_;
};

// A console tab's search field: a search icon, the hint, and a clear button
// shown while the applied search is not empty. Return applies the typed
// text, unchanged or trimmed; the clear button, or emptying the field while a
// search is applied, applies "".
class ConsoleSearchField : public QLineEdit
{
    Q_OBJECT
public:
    ConsoleSearchField(const QString &hint, QWidget *parent = nullptr);
    // Whether the applied search drops the blanks around the typed text;
    // false at first.
    void setTrimming(bool trims) { trims_ = trims; }
    const QString &appliedText() const { return applied_; }
    // The search a request carries: none for an empty one.
    std::optional<QString> search() const;

signals:
    void applied(const QString &text);

private:
    void apply();

    QString applied_;
    bool trims_ = false;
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
