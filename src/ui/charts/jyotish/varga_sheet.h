#pragma once

#include "ui/charts/jyotish/jyotish_chart.h"

#include <QAbstractButton>

#include <functional>

class BottomSheet;

// One row of the sheet: the key, two blanks and the varga's name; the
// selected row in the accent, semi-bold, with a check mark at its end.
class VargaSheetRow : public QAbstractButton
{
    Q_OBJECT
public:
    VargaSheetRow(const QString &text, bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool selected_;
};

// Opens the sheet of every D-key of the chart over the window of `from`:
// the header counting them, then one row per key. A tap on a row hands its
// key to `choose` and closes the sheet; closing it otherwise changes nothing.
BottomSheet *openVargaSheet(QWidget *from, const JyotishChart &chart, const QString &selected,
                            JyotishLanguage language, std::function<void(const QString &)> choose);
