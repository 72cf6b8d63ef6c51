// Every route of the application, opened one after another by the national administrator against
// the seeded fake server (which answers at once). For each route, one line:
//
//   page <path> open_ms=<x> longest_turn_ms=<y> <real|placeholder>
//
// open_ms runs from the navigation call until the page's requests are answered and handled and
// the window has been painted with them; longest_turn_ms is the longest stretch the UI thread
// went without handling events meanwhile (a frame is 16 ms). Both are medians of a few opens, so
// that a route that is still a placeholder, or a page over budget, shows.
//
// Then, on a few pages, a change of theme each way:
//
//   theme <path> to=<dark|light> restyle_ms=<x> after_ms=<w> fade_ms=<y> fade_turn_ms=<z>
//
// restyle_ms is the application restyled and the window painted in the new theme, without the
// cross-fade, and after_ms the longest turn of the event loop in the 300 ms after it; fade_ms is
// the same change with the cross-fade's snapshots, and fade_turn_ms the longest turn while the
// 200 ms fade then plays.
//
// With --rows N the seeded world holds N equipment, N stock articles and N map points, and the
// fake server answers from a thread of its own: its sorting and JSON building on a large world
// would otherwise be counted as the client's turns (--server-on-ui keeps it on the UI thread, to
// see its share).
//
//   page_tour_bench [--runs N] [--only /path-prefix] [--rows N [--server-on-ui]]
#include "app/app_providers.h"
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_controller.h"
#include "core/theme/theme_providers.h"
#include "main/startup.h"
#include "shared/components/deferred_page.h"
#include "shared/navigation/module_registry.h"
#include "support/request_watch.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Open {
    double openMs = 0;
    double longestTurnMs = 0;
    bool placeholder = false;
    bool reached = false;
};

bool isPlaceholder(QWidget* page) {
    if (page == nullptr) {
        return true;
    }
    if (auto* deferred = qobject_cast<DeferredPage*>(page)) {
        page = deferred->content();
        if (page == nullptr) {
            return false;
        }
    }
    return page->objectName() == QStringLiteral("placeholderPage");
}

// A route's pattern as a location: every ":name" segment becomes a seeded id.
QString locationOf(const QString& pattern) {
    QString path = pattern;
    path.replace(QRegularExpression(QStringLiteral(":[A-Za-z_]+")), QStringLiteral("1"));
    return path;
}

Open openOnce(KorvaneApp& app, const RequestWatch& watch, const QString& location) {
    constexpr qint64 kQuietNs = 80'000'000;  // no request started or answered for 80 ms
    constexpr qint64 kLimitNs = 5'000'000'000;
    Open open;
    const qint64 start = watch.nowNs();
    qint64 last = start;
    qint64 longest = 0;
    app.router().go(location);
    qint64 handled =
        watch.nowNs();  // when the page was built, then when its last answer was handled
    longest = handled - start;
    last = handled;
    for (;;) {
        qint64 now = watch.nowNs();
        longest = std::max(longest, now - last);
        last = now;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        now = watch.nowNs();
        longest = std::max(longest, now - last);
        last = now;
        if (watch.inFlight() == 0 && watch.lastChangeNs() >= start &&
            handled < watch.lastChangeNs()) {
            handled = now;  // the pass that handled the last answer has ended
        }
        const qint64 quietSince = std::max(watch.lastChangeNs(), start);
        if (watch.inFlight() == 0 && now - quietSince > kQuietNs) {
            break;
        }
        if (now - start > kLimitNs) {
            break;
        }
    }
    // What the user sees once the answers are in: one paint of the whole window.
    const qint64 paintStart = watch.nowNs();
    app.repaint();
    const qint64 paintNs = watch.nowNs() - paintStart;
    longest = std::max(longest, paintNs);
    open.openMs = static_cast<double>(handled - start + paintNs) / 1e6;
    open.longestTurnMs = static_cast<double>(longest) / 1e6;
    open.placeholder = isPlaceholder(app.router().currentPage());
    open.reached = app.router().currentLocation() == location;
    // The application's event loop deletes the pages left behind; this loop of processEvents
    // never does, and the tour would otherwise pile every visited page up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return open;
}

// The longest turn of the event loop over the next 300 ms (a fade plays in 200).
double longestTurnFor300Ms() {
    QElapsedTimer settle;
    settle.start();
    qint64 longest = 0;
    while (settle.elapsed() < 300) {
        const qint64 before = settle.nsecsElapsed();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest = std::max(longest, settle.nsecsElapsed() - before);
    }
    return static_cast<double>(longest) / 1e6;
}

// The mode changed, the application restyled and the window painted once in the new theme.
double switchTheme(KorvaneApp& app, ThemeModeNotifier& modes, ThemeMode mode) {
    QElapsedTimer clock;
    clock.start();
    (void)modes.setMode(mode);  // restyles synchronously; the preference is written later
    app.repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    (void)Startup::prepareProcess();
    int runs = 5;
    int rows = 0;
    QString only;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QStringLiteral("--runs")) {
            runs = std::max(1, args[i + 1].toInt());
        } else if (args[i] == QStringLiteral("--only")) {
            only = args[i + 1];
        } else if (args[i] == QStringLiteral("--rows")) {
            rows = std::max(0, args[i + 1].toInt());
        }
    }
    const bool serverOnUi = args.contains(QStringLiteral("--server-on-ui"));
    if (rows > 0) {
        // Read by the seeded world as it is built.
        const QByteArray count = QByteArray::number(rows);
        qputenv("KORVANE_FAKE_EQUIPMENTS", count);
        qputenv("KORVANE_FAKE_STOCK_ARTICLES", count);
        qputenv("KORVANE_FAKE_MAP_POINTS", count);
    }
    SignedInApp signedIn(rows > 0 && !serverOnUi ? SignedInApp::ServerThread::own
                                                 : SignedInApp::ServerThread::ui);
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    RequestWatch watch;
    const auto registry = signedIn.container().read(moduleRegistryProvider);

    int overBudget = 0;
    int placeholders = 0;
    for (const ModuleRegistry::RouteEntry& route : registry->allRoutes()) {
        if (route.group == RouteGroup::signIn || !route.path.startsWith(only)) {
            continue;  // the sign-in screens send a signed-in user home
        }
        const QString location = locationOf(route.path);
        std::vector<double> opens;
        std::vector<double> turns;
        Open last;
        for (int run = 0; run < runs; ++run) {
            // Start each open from the same other page, as a user coming from the dashboard.
            if (location != QStringLiteral("/dashboard")) {
                app.router().go(QStringLiteral("/dashboard"));
            } else {
                app.router().go(QStringLiteral("/parametres"));
            }
            (void)openOnce(app, watch, app.router().currentLocation());
            last = openOnce(app, watch, location);
            opens.push_back(last.openMs);
            turns.push_back(last.longestTurnMs);
        }
        if (!last.reached) {
            std::printf("page %s redirected to %s\n", qPrintable(location),
                        qPrintable(app.router().currentLocation()));
            continue;
        }
        const double turn = median(turns);
        overBudget += turn > 16.0 ? 1 : 0;
        placeholders += last.placeholder ? 1 : 0;
        std::printf("page %s open_ms=%.1f longest_turn_ms=%.1f %s\n", qPrintable(location),
                    median(opens), turn, last.placeholder ? "placeholder" : "real");
        std::fflush(stdout);
    }
    std::printf("pages over the 16 ms turn budget: %d; placeholders: %d\n", overBudget,
                placeholders);

    auto modes = signedIn.container().read(themeModeProvider);
    for (const QString& path : {QStringLiteral("/dashboard"), QStringLiteral("/utilisateurs"),
                                QStringLiteral("/parametres")}) {
        if (!path.startsWith(only)) {
            continue;
        }
        (void)openOnce(app, watch, path);
        for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
            std::vector<double> restyles;
            std::vector<double> fades;
            std::vector<double> fadeTurns;
            std::vector<double> afterTurns;
            for (int run = 0; run < runs; ++run) {
                const ThemeMode other =
                    mode == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark;
                app.themeController()->setCrossFadeDuration(0);
                (void)switchTheme(app, *modes, other);
                (void)longestTurnFor300Ms();
                restyles.push_back(switchTheme(app, *modes, mode));
                afterTurns.push_back(longestTurnFor300Ms());
                (void)switchTheme(app, *modes, other);
                (void)longestTurnFor300Ms();
                app.themeController()->setCrossFadeDuration(200);
                fades.push_back(switchTheme(app, *modes, mode));
                fadeTurns.push_back(longestTurnFor300Ms());
            }
            std::printf(
                "theme %s to=%s restyle_ms=%.1f after_ms=%.1f fade_ms=%.1f fade_turn_ms=%.1f\n",
                qPrintable(path), mode == ThemeMode::dark ? "dark" : "light", median(restyles),
                median(afterTurns), median(fades), median(fadeTurns));
            std::fflush(stdout);
        }
    }
    return 0;
}
