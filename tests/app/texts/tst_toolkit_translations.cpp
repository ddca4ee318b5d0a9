#include "app/texts/toolkit_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

// The toolkit's own buttons speak the application language: a Chinese
// interface once showed "OK" and "Cancel" in its pickers.
class TestToolkitTranslations : public QObject
{
    Q_OBJECT

private slots:
    void standardButtonsFollowTheApplicationLanguage()
    {
        QVERIFY(installToolkitTranslations(AppLocale(QStringLiteral("zh"))));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    }
};

QTEST_MAIN(TestToolkitTranslations)
#include "tst_toolkit_translations.moc"
