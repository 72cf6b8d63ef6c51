// The ticket list against the seeded fake server, which answers at once: the time from the
// navigation to /tickets to the first painted page of freshly loaded rows (the list's state is
// emptied before each open), and the longest time the UI thread went without handling events
// meanwhile (a frame is 16 ms), as medians of several opens. The in-process server's own work
// on the same thread is included.
//
//   tickets_bench [DIR]    with DIR, also writes the list and the form, wide (1280 × 800) and
//                          narrow (800 × 700), light and dark, as DIR/tickets-*.png
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/tickets/presentation/ticket_form_page.h"
#include "features/tickets/presentation/ticket_list_page.h"
#include "features/tickets/tickets_providers.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the vector by value, so sorting leaves the caller's series in run order. Picks index size
// / 2: the 8th smallest of 15 values, and the upper of the two middle ones for an even count. The
// vector must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Resizes the real window, lets the event loop run for 900 ms so that layout and painting can
// settle, then saves what the window shows. The directory must already exist, since save() does
// not create it.
void shoot(KorvaneApp& app, const QString& out, const QString& name, QSize size) {
    app.resize(size);
    QTest::qWait(900);
    app.grab().save(out + QStringLiteral("/tickets-") + name + QStringLiteral(".png"));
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
    const std::shared_ptr<TicketNotifier> tickets = signedIn.container().read(ticketStateProvider);
    // Looks the page up on each call, because every open builds a new one and a kept pointer would
    // dangle. An answer with no rows never counts as ready, so such a wait ends only at its time
    // limit.
    const auto ready = [&] {
        auto* page = app.findChild<TicketListPage*>();
        const TicketList::State& s = tickets->list()->state();
        return page != nullptr && page->isVisible() && !s.isLoading && !s.items.isEmpty();
    };

    std::vector<double> times;
    std::vector<double> stalls;
    std::vector<double> navigations;
    std::vector<double> answered;
    for (int run = 0; run < 15; ++run) {
        // The previous page has to be gone before the next open; otherwise ready() could accept
        // the old page and the navigation would not include building a new one.
        app.router().go(QStringLiteral("/dashboard"));
        (void)QTest::qWaitFor([&] { return app.findChild<TicketListPage*>() == nullptr; }, 2000);
        QTest::qWait(300);
        // Done before the timer starts, so clearing is not measured. Without it the rows of the
        // last open could satisfy ready() at once.
        tickets->list()->reset();  // fresh rows: nothing shown from the last open
        QElapsedTimer timer;
        timer.start();
        app.router().go(QStringLiteral("/tickets"));
        // The navigation call runs without returning to the event loop, so it counts as the first
        // turn and is the starting value of the longest one.
        qint64 last = timer.nsecsElapsed();
        navigations.push_back(static_cast<double>(last) / 1e6);
        qint64 longest = last;
        qint64 answer = 0;
        while (!ready() && timer.elapsed() < 5000) {
            if (answer == 0 && !tickets->list()->state().isLoading &&
                app.findChild<TicketListPage*>() != nullptr) {
                answer = timer.nsecsElapsed();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            // Each pass is one turn, measured from the end of the one before. With a navigation of
            // 12 ms and passes ending at 14 and 40 ms, the turns are 12, 2 and 26 ms, and the
            // longest is 26.
            const qint64 now = timer.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        }
        // repaint() draws before it returns instead of queueing a paint event, so the drawing of
        // the rows belongs to both the total time and the last turn.
        app.repaint();
        const qint64 now = timer.nsecsElapsed();
        longest = std::max(longest, now - last);
        times.push_back(static_cast<double>(now) / 1e6);
        stalls.push_back(static_cast<double>(longest) / 1e6);
        answered.push_back(static_cast<double>(answer) / 1e6);
    }
    std::printf("  the navigation call (page built) median %.1f ms\n", median(navigations));
    {
        // The same page without router or window, to tell its own cost from that of the
        // navigation. The list is not reset here, so the page starts from whatever state the last
        // open left.
        std::vector<double> builds;
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer timer;
            timer.start();
            // Grabbing a page that was never shown still forces its layout and a full drawing into
            // a pixmap. The page has no parent, so it is deleted by hand, after the time is taken.
            auto* page = new TicketListPage({tickets, nullptr, nullptr, nullptr, nullptr, {}});
            page->resize(1000, 700);
            (void)page->grab();
            builds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            delete page;
        }
        std::printf("  the page alone, built, laid out and drawn once: median %.1f ms\n",
                    median(builds));
    }
    std::printf(
        "ticket list, navigation to the first painted page of fresh rows: median %.1f ms "
        "(best %.1f, worst %.1f); longest UI-thread turn median %.1f ms (worst %.1f); %zu opens\n",
        median(times), *std::min_element(times.begin(), times.end()),
        *std::max_element(times.begin(), times.end()), median(stalls),
        *std::max_element(stalls.begin(), stalls.end()), times.size());

    if (argc > 1) {
        const QString out = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(out);
        auto theme = signedIn.container().read(themeModeProvider);
        for (const auto& [mode, tone] :
             {std::pair{ThemeMode::light, "light"}, std::pair{ThemeMode::dark, "dark"}}) {
            // Runs an event loop until the theme change has finished, so the pictures below are
            // not taken halfway through it.
            QCoro::waitFor(theme->setMode(mode));
            const QString t = QString::fromLatin1(tone);
            app.router().go(QStringLiteral("/tickets"));
            (void)QTest::qWaitFor(ready, 3000);
            shoot(app, out, QStringLiteral("list-wide-") + t, QSize(1280, 800));
            shoot(app, out, QStringLiteral("list-narrow-") + t, QSize(800, 700));
            // Back to the wide size, so that the form is opened wide, as the list was, and not in
            // the narrow layout of the last picture.
            app.resize(1280, 800);
            app.router().push(QStringLiteral("/tickets/nouveau"));
            (void)QTest::qWaitFor([&] { return app.findChild<TicketFormPage*>() != nullptr; },
                                  3000);
            QTest::qWait(600);
            if (auto* form = app.findChild<TicketFormPage*>()) {
                form->subjectEdit()->setText(QStringLiteral("Panne totale du réseau wifi"));
                form->descriptionEdit()->setPlainText(
                    QStringLiteral("Plus de connexion au bureau des entrées depuis ce matin."));
            }
            shoot(app, out, QStringLiteral("form-wide-") + t, QSize(1280, 800));
            shoot(app, out, QStringLiteral("form-narrow-") + t, QSize(800, 700));
            app.resize(1280, 800);
            // Leaves the form and the list, so that the dark pass begins from the same place as
            // the light one.
            app.router().go(QStringLiteral("/dashboard"));
            QTest::qWait(400);
        }
        std::printf("wrote %s\n", qPrintable(out));
    }
    return 0;
}
