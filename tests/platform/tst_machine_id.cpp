/*
 * Checks that machineIdFromFile derives 32 lowercase hex digits that repeat for equal content,
 * differ for other content and do not show the raw value, and that it gives an empty string when
 * there is nothing to derive from.
 */
#include "platform/machine_id.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestMachineId : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Rewrites one shared path on each call, so a result must be computed before the next fixture
    // is made.
    QString fileWith(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("machine-id"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write the machine-id fixture");
        return path;
    }

private slots:
    void derivedIdentifierIsStableAndHidesTheRawValue()
    {
        const QByteArray raw = "4c4c4544004b3510804bb4c04f565031";
        const QString id = machineIdFromFile(fileWith(raw + "\n"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
        QVERIFY(!id.contains(QString::fromLatin1(raw.left(12))));
        // The same value without the newline must give the same identifier.
        QCOMPARE(machineIdFromFile(fileWith(raw)), id);
        QVERIFY(machineIdFromFile(fileWith("0123456789abcdef0123456789abcdef")) != id);
    }

    void unreadableOrEmptyFileGivesNoIdentifier()
    {
        QCOMPARE(machineIdFromFile(dir.filePath(QStringLiteral("absent"))), QString());
        QCOMPARE(machineIdFromFile(fileWith("\n")), QString());
    }
};

QTEST_GUILESS_MAIN(TestMachineId)
#include "tst_machine_id.moc"
