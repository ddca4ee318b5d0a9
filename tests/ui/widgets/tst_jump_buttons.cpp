#include "ui/widgets/jump_buttons.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

QPalette withHighlight(QColor fill)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, fill);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// The colour at the middle of the button's left edge, inside its round
// fill and clear of the icon.
QColor fillOf(QToolButton *button)
{
    return button->grab().toImage().pixelColor(4, button->height() / 2);
}

}  // namespace

class TestJumpButtons : public QObject
{
    Q_OBJECT
private slots:
    // A theme switch hands the host a new palette: the round fill follows it
    // as well as the icons.
    void fillFollowsAPaletteChange()
    {
        QWidget host;
        host.resize(400, 400);
        host.setPalette(withHighlight(QColor(0x12, 0x34, 0xc0)));
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 1000);
        JumpButtons jumps(&host, &bar, {QStringLiteral("top"), QStringLiteral("bottom"), {}, {}}, true);
        QCOMPARE(fillOf(jumps.toBottom()), QColor(0x12, 0x34, 0xc0));

        host.setPalette(withHighlight(QColor(0xa8, 0xb4, 0xf8)));
        QCOMPARE(fillOf(jumps.toBottom()), QColor(0xa8, 0xb4, 0xf8));
        QCOMPARE(fillOf(jumps.toTop()), QColor(0xa8, 0xb4, 0xf8));
    }
};

QTEST_MAIN(TestJumpButtons)
#include "tst_jump_buttons.moc"
