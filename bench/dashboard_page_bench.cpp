// From the sign-in to the dashboard fully painted, against the seeded fake server (which answers
// at once, in this process): the time from the sign-in call to the page with every part built,
// its four loads settled and painted, and the longest time the UI thread went without handling
// events meanwhile (a frame is 16 ms), over the whole road and after the page's first frame.
// Medians of several sign-ins, each a first load (signing out empties the dashboard's states).
//
//   dashboard_page_bench [--runs N]
#include "core/router/router.h"
#include "features/auth/presentation/auth_notifier.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double worst(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    (void)Startup::prepareProcess();
    const QStringList args = QCoreApplication::arguments();
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt >= 0 ? args.value(runsAt + 1).toInt() : 15;

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    std::shared_ptr<AuthNotifier> auth = signedIn.container().read(authProvider);

    std::vector<double> totals, stalls, pageStalls, pageTimes;
    for (int run = 0; run < std::max(1, runs); ++run) {
        QCoro::waitFor(auth->logout());
        if (!QTest::qWaitFor([&] { return app.router().currentLocation() == u"/login"; }, 5000)) {
            std::fprintf(stderr, "the sign-out did not reach the sign-in page\n");
            return 1;
        }
        QTest::qWait(400);

        QElapsedTimer timer;
        timer.start();
        auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!"));
        qint64 last = timer.nsecsElapsed();
        qint64 longest = last;
        qint64 longestOnPage = 0;
        qint64 pageShownAt = -1;
        DashboardPage* page = nullptr;
        while (timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            const qint64 now = timer.nsecsElapsed();
            longest = std::max(longest, now - last);
            if (pageShownAt >= 0) {
                longestOnPage = std::max(longestOnPage, now - last);
            }
            last = now;
            if (!page) {
                page = app.findChild<DashboardPage*>();
            }
            if (page && pageShownAt < 0 && page->isVisible()) {
                pageShownAt = now;
            }
            if (page && page->isComplete()) {
                break;
            }
        }
        if (!page || !page->isComplete()) {
            std::fprintf(stderr, "the dashboard did not fill\n");
            return 1;
        }
        app.repaint();
        const qint64 now = timer.nsecsElapsed();
        longest = std::max(longest, now - last);
        longestOnPage = std::max(longestOnPage, now - last);
        totals.push_back(static_cast<double>(now) / 1e6);
        pageTimes.push_back(static_cast<double>(now - pageShownAt) / 1e6);
        stalls.push_back(static_cast<double>(longest) / 1e6);
        pageStalls.push_back(static_cast<double>(longestOnPage) / 1e6);
    }
    std::printf(
        "sign-in to dashboard fully painted: median %.1f ms (worst %.1f ms), of which "
        "from the page's first frame %.1f ms\n",
        median(totals), worst(totals), median(pageTimes));
    std::printf(
        "longest UI-thread stall: whole road median %.1f ms (worst %.1f ms); after the "
        "page's first frame median %.1f ms (worst %.1f ms)\n",
        median(stalls), worst(stalls), median(pageStalls), worst(pageStalls));
    return 0;
}
