// Time of one paint of the Qi Zheng Si Yu wheel at the card's and at a
// dialog's size, with the shensha and mansion rings, and the frames the
// wheel view paints during one 220 ms double-click zoom.
#include "sample_charts.h"

#include "ui/charts/qizheng/qizheng_palette.h"
#include "ui/charts/qizheng/qizheng_wheel_painter.h"
#include "ui/charts/qizheng/qizheng_wheel_view.h"
#include "ui/widgets/zoom_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>

namespace {

std::shared_ptr<const QiZhengWheelData> sampleWheel()
{
    return std::make_shared<const QiZhengWheelData>(parseQiZhengWheelData(sampleChart("qizheng_chart")));
}

double millisecondsPerPaint(int side, int rounds)
{
    const QiZhengWheelPainter painter(sampleWheel(), QiZhengPalette::light(), {}, true, true);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    for (int i = -5; i < rounds; ++i) {
        if (i == 0)
            timer.start();
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(p, image.size());
    }
    return timer.nsecsElapsed() / 1e6 / rounds;
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

int framesInOneZoom()
{
    QiZhengWheelView view(sampleWheel(), 6);
    view.resize(420, 420);
    view.show();
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();

    PaintCounter counter;
    view.installEventFilter(&counter);
    view.controller().recordDoubleTapDown(QPointF(150, 120));
    view.controller().toggleZoom();
    QEventLoop zoom;
    QObject::connect(&view.controller().animation(), &QVariantAnimation::finished, &zoom, &QEventLoop::quit);
    zoom.exec();
    QCoreApplication::processEvents();
    return counter.paints;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("paint, 420 px, both rings: %.2f ms\n", millisecondsPerPaint(420, 200));
    std::printf("paint, 720 px, both rings: %.2f ms\n", millisecondsPerPaint(720, 100));
    std::printf("frames painted in one 220 ms zoom: %d\n", framesInOneZoom());
    return 0;
}
