// The intervention list page against the seeded fake server, which answers at once: the time from
// the navigation to /interventions to the first painted page of fresh rows (the list, its figures
// and the day's count each loaded anew), the UI thread's share of it, and the longest UI-thread
// turn meanwhile; the median of several opens.
//
//   interventions_bench [DIR]   with DIR, also writes
//   DIR/interventions-{wide,narrow}-{light,dark}.png
//                               (1280 × 800 and 800 × 700, French)
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/interventions/interventions_providers.h"
#include "features/interventions/presentation/intervention_list_page.h"
#include "main/startup.h"
#include "shared/components/list_content.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Turns of the event loop, measured between the ticks of a zero-interval timer: a tick late by
// more than a millisecond means the thread was busy that long.
class TurnWatch {
  public:
    TurnWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            const double gap = now - last_;
            last_ = now;
            longest_ = std::max(longest_, gap);
            if (gap > 1.0) {
                busy_ += gap;
            }
        });
    }
    void start() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        busy_ = 0;
        timer_.start(0);
    }
    void stop() { timer_.stop(); }
    double longest() const { return longest_; }
    double busy() const { return busy_; }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
    double longest_ = 0;
    double busy_ = 0;
};

bool pageShown(KorvaneApp& app, const InterventionNotifier& notifier) {
    auto* page = app.findChild<InterventionListPage*>();
    if (page == nullptr) {
        return false;
    }
    const auto& list = notifier.list()->state();
    if (list.isLoading || list.items.isEmpty() || notifier.state().isStatsLoading ||
        notifier.state().isTodayLoading || !notifier.state().stats) {
        return false;
    }
    app.repaint();
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    (void)Startup::prepareProcess();
    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    const std::shared_ptr<InterventionNotifier> notifier =
        signedIn.container().read(interventionStateProvider);

    std::vector<double> totals;
    std::vector<double> busy;
    std::vector<double> longest;
    TurnWatch watch;
    for (int run = 0; run < 15; ++run) {
        app.router().go(QStringLiteral("/"));
        (void)QTest::qWaitFor([&] { return app.findChild<InterventionListPage*>() == nullptr; },
                              2000);
        // Fresh rows each time: nothing kept from the previous open.
        notifier->list()->reset();
        QTest::qWait(50);
        watch.start();
        QElapsedTimer timer;
        timer.start();
        app.router().go(QStringLiteral("/interventions"));
        while (!pageShown(app, *notifier) && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        totals.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        watch.stop();
        busy.push_back(watch.busy());
        longest.push_back(watch.longest());
    }
    std::printf(
        "interventions list, navigation to the first painted page of fresh rows: median %.1f ms "
        "(best %.1f, worst %.1f; %zu opens, loopback TLS and the in-process server included)\n",
        median(totals), *std::min_element(totals.begin(), totals.end()),
        *std::max_element(totals.begin(), totals.end()), totals.size());
    std::printf(
        "  UI thread busy meanwhile (client time, server included as it runs in-process): "
        "median %.1f ms\n",
        median(busy));
    std::printf("  longest UI-thread turn: median %.1f ms, worst %.1f ms\n", median(longest),
                *std::max_element(longest.begin(), longest.end()));

    if (argc > 1) {
        const QString out = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(out);
        auto theme = signedIn.container().read(themeModeProvider);
        bool ok = true;
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            QCoro::waitFor(theme->setMode(mode));
            const QString tone =
                mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (const QSize size : {QSize(1280, 800), QSize(800, 700)}) {
                app.resize(size);
                QTest::qWait(1200);
                const QString name = QStringLiteral("/interventions-%1-%2.png")
                                         .arg(size.width() > 1000 ? QStringLiteral("wide")
                                                                  : QStringLiteral("narrow"),
                                              tone);
                ok = app.grab().save(out + name) && ok;
            }
        }
        std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(out));
        return ok ? 0 : 1;
    }
    return 0;
}
