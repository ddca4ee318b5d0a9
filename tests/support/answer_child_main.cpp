// A child process that asks one question and streams the answer, for tests
// that kill the program mid-answer: the engine, the store and the sync
// service as the application runs them, against the given server.
// Arguments: server address, store directory, question. Each piece of the
// answer goes to stdout as one JSON string per line.
#include "agent_rig.h"

#include "assistant/turn_stream.h"
#include "core/app_flavor.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: orvessa-answer-child <server> <store directory> <question>\n");
        return 2;
    }
    setAppFlavor(AppFlavor::cn);
    RealClock clock;
    HttpTransport transport{clock};
    PreferenceStore preferences{QDir(args[2]).filePath(QStringLiteral("prefs.ini"))};
    BackendClient backend{transport, preferences, args[1]};
    backend.setToken(QStringLiteral("token-a"));
    ChatDatabase database{clock, args[2]};
    ChatSyncService sync{backend, database, clock};
    EngineServices engine{backend, transport, clock};
    engine.loadConfiguration();
    AgentService agent{backend, database, sync, clock, engine.services()};

    TurnStream *stream = agent.sendMessage(args[3]);
    QObject::connect(stream, &TurnStream::piece, [](const QString &piece) {
        std::printf("%s\n", Json(json::toStd(piece)).dump().c_str());
        std::fflush(stdout);
    });
    QObject::connect(stream, &TurnStream::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
