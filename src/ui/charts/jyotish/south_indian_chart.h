#pragma once

#include "ui/charts/jyotish/jyotish_chart.h"

#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <array>

struct AppTheme;
class QPainter;

// The two looks of the painted chart: the large one of the chat card (framed
// cells, house numbers, wrapping tokens, a labelled centre) and the small
// tile of the all-vargas page.
enum class SouthIndianStyle { chat, page };

// What one South-Indian chart shows, ready to paint. Font sizes are before
// the system's text scale.
struct SouthIndianChart
{
    SouthIndianStyle style = SouthIndianStyle::chat;
    QString key;
    qint64 asc = 0;
    std::array<QString, 12> signLabels;  // the chat's full names, the page's two characters
    std::array<QStringList, 12> tokens;
    QString centreSign;   // chat: the ascendant's sign, with its degree in D1
    QString centreLabel;  // chat: "上升" or "Lagna"
    qreal signSize = 11;
    qreal planetSize = 12;  // page; the chat sizes each cell by its count
};

// The sign index in a cell of the fixed 4 × 4 layout, -1 for the centre.
int southIndianSign(int row, int column);
// The cell of sign 0 … 11 in a chart of side `side`.
QRectF southIndianCell(int sign, qreal side);
// The house of sign `sign` counted from the ascendant's sign as 1.
int houseNumber(qint64 sign, qint64 asc);
// The chat's token size: 12 for up to four planets, 10.5 for more.
qreal chatTokenSize(qsizetype planets);

// The chat's chart of the varga `key`: the ascendant of its entry, else the
// natal one; the nine planets in their fixed order; names in `language`.
SouthIndianChart chatSouthIndianChart(const JyotishChart &chart, const QString &key, JyotishLanguage language);
// A page tile of the varga `key`: its own ascendant or sign 0; every planet
// of `p` in the server's order; the simplified or English signs only.
SouthIndianChart pageSouthIndianChart(const JyotishChart &chart, const QString &key, bool chinese);

void paintSouthIndianChart(QPainter &painter, const QRectF &square, const SouthIndianChart &chart,
                           const AppTheme &theme);

// The chat's chart as a widget: a square as wide as it is given, at most
// `maxSide`, centred.
class SouthIndianChartWidget : public QWidget
{
    Q_OBJECT
public:
    SouthIndianChartWidget(SouthIndianChart chart, qreal maxSide, QWidget *parent = nullptr);

    const SouthIndianChart &chart() const { return chart_; }
    void setChart(SouthIndianChart chart);
    QRectF square() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SouthIndianChart chart_;
    qreal maxSide_;
};
