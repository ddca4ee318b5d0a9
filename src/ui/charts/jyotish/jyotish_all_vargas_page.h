#pragma once

#include "ui/charts/jyotish/jyotish_chart.h"

#include <QWidget>

// Every divisional chart of a Jyotish chart side by side, then the SAV
// points by house, the planets with sign, degree, house and dignity, the
// Chara karakas and the yogas, in one scrolling column under a bar whose
// leading button (or Escape) closes the page. It writes Simplified Chinese
// or English as `chinese` says when it opens, and lays its tiles out again
// whenever its width changes.
class JyotishAllVargasPage : public QWidget
{
    Q_OBJECT
public:
    JyotishAllVargasPage(JyotishChart chart, bool chinese, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *content();
    QWidget *savCard(QWidget *parent) const;
    QWidget *planetsCard(QWidget *parent) const;
    QWidget *karakasCard(QWidget *parent) const;
    QWidget *yogasCard(QWidget *parent) const;

    JyotishChart chart_;
    bool chinese_;
};
