// The user list page against the seeded fake server, which answers at once: the time from the
// navigation to /utilisateurs to the first painted page of freshly loaded users (the list's state
// is emptied before each open), as the median of several opens.
//
//   user_list_bench [DIR]    with DIR, also writes DIR/users-wide.png (1280 × 720) and
//                            DIR/users-narrow.png (760 × 720)
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "features/users/presentation/user_list_page.h"
#include "features/users/users_providers.h"
#include "main/startup.h"
#include "shared/components/list_content.h"
#include "shared/components/list_model.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Open and drawn: the page holds the rows of its own answer and the window has painted them.
bool pageShown(KorvaneApp& app, const UserNotifier& users) {
    auto* page = app.findChild<UserListPage*>();
    if (page == nullptr || users.state().isLoading || page->content()->model()->rowCount() == 0) {
        return false;
    }
    app.repaint();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    (void)Startup::prepareProcess();
    SignedInApp signedIn;
    if (!signedIn.start()) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    const std::shared_ptr<UserNotifier> users = signedIn.container().read(userStateProvider);

    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        app.router().go(QStringLiteral("/"));
        (void)QTest::qWaitFor([&] { return app.findChild<UserListPage*>() == nullptr; }, 2000);
        users->reset();  // fresh rows: nothing shown from the last open
        QElapsedTimer timer;
        timer.start();
        app.router().go(QStringLiteral("/utilisateurs"));
        while (!pageShown(app, *users) && timer.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "user list, navigation to the first painted page of fresh rows: median %.1f ms, "
        "best %.1f ms, worst %.1f ms (%zu opens; loopback TLS and the in-process server "
        "included)\n",
        times[times.size() / 2], times.front(), times.back(), times.size());

    if (argc > 1) {
        const QString out = QString::fromLocal8Bit(argv[1]);
        QDir().mkpath(out);
        QTest::qWait(1200);
        bool ok = app.grab().save(out + QStringLiteral("/users-wide.png"));
        app.resize(760, 720);
        QTest::qWait(1200);
        ok = app.grab().save(out + QStringLiteral("/users-narrow.png")) && ok;
        std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(out));
        return ok ? 0 : 1;
    }
    return 0;
}
