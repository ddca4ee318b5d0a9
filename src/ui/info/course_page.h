#pragma once

#include <QWidget>

class Clipboard;
class Clock;
class QScrollArea;

// The Da Liu Ren course: a static page of fixed Chinese blocks under an
// enquiry bar fixed to the bottom edge that offers the organiser's WeChat id.
class CoursePage : public QWidget
{
    Q_OBJECT
public:
    CoursePage(Clock &clock, Clipboard &clipboard, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return scroll_; }
    QWidget *enquiryBar() const { return bar_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *headerCard();
    QWidget *feeCard();
    QWidget *makeEnquiryBar();
    void placeBar();

    Clock &clock_;
    Clipboard &clipboard_;
    QScrollArea *scroll_ = nullptr;
    QWidget *bar_ = nullptr;
    QWidget *barRoom_ = nullptr;
};
