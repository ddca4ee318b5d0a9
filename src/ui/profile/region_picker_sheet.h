#pragma once

#include "core/json.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AppLocalizations;
class QScroller;

// One wheel of the region picker: the items in a column, the current one in
// the centre band. Dragging snaps to an item; the mouse wheel and the arrow
// keys turn it by one.
class RegionWheel : public QWidget
{
    Q_OBJECT
public:
    explicit RegionWheel(QWidget *parent = nullptr);

    // Shows `items` (displayed shortened) at `index`, without reporting.
    void setItems(const QStringList &items, int index);
    int index() const { return index_; }
    // Turns to `index` as the user would, reporting it.
    void turnTo(int index);

signals:
    void turned(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void settle();

    QStringList items_;
    int index_ = 0;
    qreal offset_ = 0;  // scroll position in pixels, index × item height when at rest
    QScroller *scroller_;
};

// What the region picker reports on confirm: the full names and one point.
struct RegionPick
{
    QString province;
    std::optional<QString> city;
    std::optional<QString> county;
    std::optional<double> longitude;
    std::optional<double> latitude;
};

struct RegionNames
{
    std::optional<QString> province;
    std::optional<QString> city;
    std::optional<QString> county;
};

// A sheet docked to the bottom of the window, over a dimmed backdrop, with
// three linked wheels (province, city, county). Only confirm reports; cancel,
// Escape and a click on the backdrop close it silently.
class RegionPickerSheet : public QWidget
{
    Q_OBJECT
public:
    // Opens over the window of `anchor`.
    static RegionPickerSheet *open(QWidget *anchor, const AppLocalizations &texts, const Json &provinces,
                                   const RegionNames &initial, std::function<void(const RegionPick &)> onConfirm);

    RegionWheel *wheel(int column) const { return wheels_[column]; }
    void confirm();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RegionPickerSheet(QWidget *window, const AppLocalizations &texts, const Json &provinces,
                      const RegionNames &initial, std::function<void(const RegionPick &)> onConfirm);
    void provinceTurned(int index);
    void cityTurned(int index);
    void place();

    Json provinces_;
    std::function<void(const RegionPick &)> onConfirm_;
    QStringList cities_;
    QStringList counties_;
    RegionWheel *wheels_[3];
    QWidget *panel_;
};
