// A real round trip through the Secret Service. CTest runs this inside a
// private D-Bus session with an unlocked gnome-keyring
// (tests/support/run_in_keyring.sh).
#include "platform/keychain_secret_store.h"

#include <QStandardPaths>
#include <QTest>

#include <optional>

class TestKeychainSecretStore : public QObject
{
    Q_OBJECT

    QObject context;

    // Turns the callback read into a blocking one: the event loop runs until the answer lands in
    // the local optional. After 20 seconds it returns Unavailable with "no answer", so a hanging
    // service fails the comparison in the test and the empty optional is not dereferenced.
    SecretRead read(SecretStore &store, const QString &key)
    {
        std::optional<SecretRead> result;
        store.read(key, &context, [&](SecretRead r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20'000))
            return SecretRead{SecretRead::Status::Unavailable, {}, QStringLiteral("no answer")};
        return *result;
    }

    // The same wait for write and remove. The caller passes a starter that gives the supplied
    // callback to the store. An empty text means success, so a timeout has to return a non-empty
    // one.
    QString written(const std::function<void(std::function<void(QString)>)> &start)
    {
        std::optional<QString> error;
        start([&](QString e) { error = e; });
        if (!QTest::qWaitFor([&] { return error.has_value(); }, 20'000))
            return QStringLiteral("no answer");
        return *error;
    }

private slots:
    void tokenSurvivesARoundTripThroughTheCredentialStore()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
            QSKIP("dbus-run-session is not installed");
        KeychainSecretStore store(QStringLiteral("orvessa-test"));
        const QString key = QStringLiteral("auth_token");

        // The characters outside ASCII would come back changed if a step between write and read
        // lost the encoding.
        QCOMPARE(written([&](auto done) { store.write(key, QStringLiteral("tok-秘密-1"), &context, done); }),
                 QString());
        SecretRead found = read(store, key);
        // Compared before the status, so a failure prints the reason given by the store.
        QCOMPARE(found.error, QString());
        QCOMPARE(found.status, SecretRead::Status::Found);
        QCOMPARE(found.value, QStringLiteral("tok-秘密-1"));

        // A second store object sees the same entry: it lives outside the process.
        KeychainSecretStore again(QStringLiteral("orvessa-test"));
        QCOMPARE(read(again, key).value, QStringLiteral("tok-秘密-1"));

        QCOMPARE(written([&](auto done) { store.remove(key, &context, done); }), QString());
        QCOMPARE(read(store, key).status, SecretRead::Status::Absent);
        // Removing an entry that is already gone must succeed too.
        QCOMPARE(written([&](auto done) { store.remove(key, &context, done); }), QString());
    }
};

QTEST_GUILESS_MAIN(TestKeychainSecretStore)
#include "tst_keychain_secret_store.moc"
