// The lunar mansion backdrop's drawing: the dark theme's duotone of a
// 1000 × 1500 picture, and the card painted at 1200 × 800 in both themes,
// first with the picture still to be decoded and scaled, then as every
// later repaint meets it. The picture comes from the fixture server's
// mansion routes, through the daily sky service, as in the application.
#include "canned_routes.h"
#include "fixture_server.h"
#include "mansion_picture.h"

#include "app/theme/app_theme.h"
#include "core/app_flavor.h"
#include "core/clock.h"
#include "core/http_transport.h"
#include "core/preference_store.h"
#include "services/backend/backend_client.h"
#include "ui/daily/daily_sky_service.h"
#include "ui/daily/lunar_mansion_backdrop.h"
#include "ui/daily/mansion_backdrop_drawing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Converts whole nanoseconds to fractional milliseconds, so short paints keep their decimals:
// 1,500,000 ns gives 1.5.
double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes its own copy, because sorting reorders the values. The list must not be empty. An odd
// count gives the true middle (15 duotones: index 7, the eighth smallest); an even count gives the
// upper of the two middle values (20 repaints: index 10).
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double paintOnce(QWidget &card)
{
    // The target is allocated before the timer starts, so the figure covers the rendering alone.
    QImage target(card.size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    card.render(&target);
    return elapsedMs(timer);
}

}  // namespace

int main(int argc, char *argv[])
{
    setAppFlavor(AppFlavor::cn);
    QApplication app(argc, argv);

    const QImage picture = drawMansionPicture(QStringLiteral("角"));
    std::vector<double> duotones;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage out = mansionDuotone(picture);
        // The time is taken before the size check, which therefore stays out of the measurement.
        duotones.push_back(elapsedMs(timer));
        Q_ASSERT(out.size() == picture.size());
    }
    std::printf("duotone, 1000×1500 picture: %.1f ms\n", median(duotones));

    FixtureServer server;
    addDailySkyRoutes(server);
    server.start();
    RealClock clock;
    HttpTransport transport(clock);
    QTemporaryDir dir;
    PreferenceStore preferences(dir.filePath(QStringLiteral("prefs.ini")));
    BackendClient backend(transport, preferences, server.baseUrl());
    DailySkyService service(backend, transport, clock, dir.path());

    for (const bool dark : {false, true}) {
        // The palette is set before the card is built, so the card meets its theme from the start.
        QApplication::setPalette(themeFor(dark).palette());
        LunarMansionBackdrop card(service, QStringLiteral("2026-12-31"));
        card.resize(1200, 800);
        // A card that already has its file skips the wait: the signal may have come before the spy
        // existed, and waiting for it would then use up the 20 seconds. After a wait, the file is
        // asked for again, since the signal alone does not show that there is one.
        if (!card.pictureFile()) {
            QSignalSpy loaded(&card, &LunarMansionBackdrop::loaded);
            if (!loaded.wait(20'000) || !card.pictureFile()) {
                std::fprintf(stderr, "no mansion picture from the fixture server\n");
                return 1;
            }
        }
        const char *theme = dark ? "dark" : "light";
        // This must stay the card's first paint; any earlier render would move the decoding and
        // scaling out of this figure.
        std::printf("card paint, 1200×800, %s, first (decode and scale): %.1f ms\n", theme, paintOnce(card));
        std::vector<double> repaints;
        for (int i = 0; i < 20; ++i)
            repaints.push_back(paintOnce(card));
        std::printf("card paint, 1200×800, %s: %.1f ms\n", theme, median(repaints));
    }
    server.stop();
    return 0;
}
