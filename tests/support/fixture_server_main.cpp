// Standalone fixture server: serves canned answers on loopback so that the
// application runs end to end without a real server.
#include "canned_routes.h"
#include "fixture_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;

// Only sets the flag: stopping the server joins its threads, which a signal
// handler must not do.
void onSignal(int)
{
    g_stopRequested = 1;
}
}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback server with canned answers for Orvessa"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0 picks one)."),
                                  QStringLiteral("N"), QStringLiteral("8765"));
    parser.addOption(portOption);
    parser.process(app);

    FixtureServer server;
    addCannedRoutes(server);
    if (!server.start(parser.value(portOption).toInt())) {
        std::fprintf(stderr, "cannot listen on port %s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("orvessa-fixture-server listening on %s\n", qPrintable(server.baseUrl()));
    std::printf("SMS login code: %s\n", cannedSmsCode().c_str());
    std::printf("Administrator phone: %s\n", cannedAdminPhone().c_str());
    std::fflush(stdout);
    while (!g_stopRequested)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
