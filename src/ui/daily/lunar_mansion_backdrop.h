#pragma once

#include "ui/daily/lunar_mansion_day.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <optional>

class DailySkyService;

// The welcome view's backdrop: the picture of the lunar mansion on duty for
// the local day, faded into the card's own background at the top and
// bottom, with the label "值日星宿" and the mansion's name written
// vertically in the top-left corner. In the dark theme the picture is shown
// in the dark duotone. A new date clears the card and loads its mansion;
// the answer of an earlier date is dropped.
class LunarMansionBackdrop : public QWidget
{
    Q_OBJECT
public:
    LunarMansionBackdrop(DailySkyService &service, const QString &date, QWidget *parent = nullptr);

    void setDate(const QString &date);

    const QString &date() const { return date_; }
    const std::optional<LunarMansionDay> &dayInfo() const { return dayInfo_; }
    const std::optional<QString> &pictureFile() const { return pictureFile_; }
    // The picture file's modification time in milliseconds, "-" and its size.
    const QString &pictureKey() const { return pictureKey_; }

signals:
    // A load ran to its end for the date now shown.
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Picture
    {
        QString key;  // of the file the image was decoded from; empty: none
        QImage image;
        QImage duotone;  // made the first time the dark theme shows it
    };

    void loadLunarMansion();
    // The picture as the theme shows it, scaled to `box`; null when the file
    // does not decode.
    const QPixmap &pictureFor(bool dark, QSize box);
    void paintLabel(QPainter &painter, bool dark);

    DailySkyService &service_;
    QString date_;
    std::optional<LunarMansionDay> dayInfo_;
    std::optional<QString> pictureFile_;
    QString pictureKey_;
    Picture picture_;
    QPixmap scaled_;
    QString scaledFor_;
};
