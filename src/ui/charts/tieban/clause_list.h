#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class ChartValue;

// One clause attached to a hexagram.
struct Clause
{
    QString text;
    QString number;       // `num` by its text form
    bool checkable = false;  // one of its tags names a fact that can be checked
    QStringList remarks;  // `quality`
};

// The clauses of a `verses` list, one row each: the text (13, semi-bold when
// a tag is among checkableFactTags) wrapping in the free width, then its
// number (10, faint) and, with remarks, a remark icon whose hover hint lists
// them. Entries that are no map, or whose text is empty or white space, are
// left out; a list with none left takes no space. Clause texts can be
// selected and copied.
class ClauseList : public QWidget
{
    Q_OBJECT
public:
    explicit ClauseList(const ChartValue &verses, QWidget *parent = nullptr);

    static QList<Clause> read(const ChartValue &verses);
    const QList<Clause> &clauses() const { return clauses_; }

private:
    QList<Clause> clauses_;
};

// The remark icon beside a clause: its hint is the remarks joined by "、".
QWidget *clauseRemarkIcon(const QStringList &remarks, QWidget *parent);
