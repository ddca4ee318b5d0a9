#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// How strongly a SAV box is shaded: from the lowest value L to the highest
// M (spread held between 1 and 99), x ≥ 0.66 is strong, x ≥ 0.33 middle,
// below that weak.
enum class SavShade { strong, middle, weak };
SavShade savShade(qint64 points, qint64 lowest, qint64 highest);

// The points drawn: the first twelve entries.
QList<std::optional<qint64>> savPoints(const QList<std::optional<qint64>> &sav);

// "最低 20 · 最高 30" or "min 20 · max 30".
QString savFooter(qint64 lowest, qint64 highest, bool chinese);

// The SAV row: per house its label over a box holding the points, shaded by
// strength. An entry that is no number shows "—" in the weakest shade.
class SavTable : public QWidget
{
    Q_OBJECT
public:
    SavTable(QList<std::optional<qint64>> points, bool chinese, QWidget *parent = nullptr);

    std::optional<qint64> lowest() const { return lowest_; }
    std::optional<qint64> highest() const { return highest_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<std::optional<qint64>> points_;
    bool chinese_;
    std::optional<qint64> lowest_;
    std::optional<qint64> highest_;
};
