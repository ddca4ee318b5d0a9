#include "app/theme/app_theme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

// Emoji in a reply or a title once drew as empty boxes: the theme's font
// falls back to a colour emoji font for them.
class TestThemeFont : public QObject
{
    Q_OBJECT

private slots:
    void emojiDrawInColour()
    {
        QFont font = lightTheme().font;
        font.setPixelSize(40);
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("🙂🌙✨"));
        }
        bool coloured = false;
        for (int y = 0; y < image.height() && !coloured; ++y)
            for (int x = 0; x < image.width() && !coloured; ++x)
                coloured = QColor(image.pixel(x, y)).hsvSaturation() > 100;
        QVERIFY2(coloured, "the emoji drew in black and white only");
    }
};

QTEST_MAIN(TestThemeFont)
#include "tst_theme_font.moc"
