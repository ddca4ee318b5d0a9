#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>
#include <vector>

// A scrolling column of rows where only the rows in and near the viewport
// exist as widgets; every other row is a height (measured when it was last
// built, or estimated) so the scroll range stays right whatever the number
// of rows. Rows are known by a key: a new list of rows keeps the widget of
// every row whose key it still holds and builds only the new ones.
class LazyColumn : public QAbstractScrollArea
{
    Q_OBJECT
public:
    struct Row
    {
        QString key;       // an equal key: the built widget still shows the row
        int estimate = 0;  // the height until the row is built
    };
    // The widget of the row at index, a child of parent.
    using Build = std::function<QWidget *(int index, QWidget *parent)>;

    explicit LazyColumn(Build build, QWidget *parent = nullptr);

    void setInsets(const QMargins &margins, int spacing);
    // Rows closer to the viewport than this many viewport heights are built
    // (one by default): more makes scrolling smoother, fewer makes a change
    // of all rows cheaper.
    void setBuiltAhead(double viewports);
    void setRows(const QList<Row> &rows);
    int count() const { return int(rows_.size()); }
    // None while the row is far from the viewport.
    QWidget *widgetAt(int index) const;
    // Measures the built rows and builds what the viewport needs, now rather
    // than when the pending layout requests arrive.
    void settle();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    struct Slot
    {
        QString key;
        int height = 0;
        QPointer<QWidget> widget;
        bool measured = false;  // the height is the built widget's, not the estimate
        bool taken = false;     // handed on to a row of a new list
    };

    int rowWidth() const;
    int measure(const QWidget *widget) const;
    void computeTops();
    int rowAt(int y) const;
    // Measure, build near the viewport and release far from it, keeping the
    // row at the top of the viewport where it is.
    void relayout();
    bool buildNear(int top, int bottom);
    void releaseFar(int top, int bottom);
    void place();
    static void release(QWidget *widget);

    Build build_;
    QMargins margins_;
    int spacing_ = 0;
    double builtAhead_ = 1;
    std::vector<Slot> rows_;
    std::vector<int> tops_;  // one per row, then the end of the last
    bool relayingOut_ = false;
};
