/*
 * Registers a recorder as the handler for four URL schemes, so that openInBrowser() runs without
 * starting a browser, and then checks which addresses came through and what was logged.
 */
#include "log_capture.h"

#include "ui/widgets/url_opener.h"

#include <QDesktopServices>
#include <QTest>

// Stands in for the browser: records what the desktop services would open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Called by its name through the meta-object system, so it has to stay a slot taking one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

class TestUrlOpener : public QObject
{
    Q_OBJECT

private slots:
    void onlyWebAddressesReachTheBrowser()
    {
        UrlRecorder recorder;
        // The schemes to be refused get a handler too, or an address let through by mistake would
        // miss the record.
        for (const char *scheme : {"http", "https", "file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        LogCapture log;
        openInBrowser(QUrl(QStringLiteral("https://example.com/agreement.html")));
        openInBrowser(QUrl(QStringLiteral("HTTP://example.com/privacy.html")));
        openInBrowser(QUrl(QStringLiteral("file:///etc/passwd")));
        openInBrowser(QUrl(QStringLiteral("javascript:alert(1)")));
        QCOMPARE(recorder.opened.size(), 2);
        QCOMPARE(recorder.opened[0].path(), QStringLiteral("/agreement.html"));
        QCOMPARE(log.count(QStringLiteral("[UrlOpener]")), 2);
    }
};

QTEST_MAIN(TestUrlOpener)
#include "tst_url_opener.moc"
