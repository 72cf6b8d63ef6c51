// The account pages against the seeded fake server, which answers at once: for each page, the
// time from the navigation to its finished first paint (data loaded), and the longest time the UI
// thread went without handling events meanwhile (a frame is 16 ms), as medians of several opens.
// The users' state is emptied before each open, so that no page shows what the last one loaded.
#include "core/router/router.h"
#include "features/users/presentation/profile_page.h"
#include "features/users/presentation/settings_page.h"
#include "features/users/presentation/user_detail_page.h"
#include "features/users/presentation/user_form_page.h"
#include "features/users/users_providers.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Target {
    const char* name;
    QString from;  // where the user is before (the list for its detail and form)
    QString location;
    bool push;  // opened on top, as the list opens them
    std::function<bool(KorvaneApp&)> ready;
};

bool detailReady(KorvaneApp& app) {
    auto* page = app.findChild<UserDetailPage*>();
    return page != nullptr && page->screen()->frame()->body() == DetailFrame::Body::content;
}

bool formReady(KorvaneApp& app) {
    auto* page = app.findChild<UserFormPage*>();
    return page != nullptr && !page->state().listsLoading;
}

bool profileReady(KorvaneApp& app) {
    return app.findChild<ProfilePage*>() != nullptr;
}

bool settingsReady(KorvaneApp& app) {
    return app.findChild<SettingsPage*>() != nullptr;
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
    if (!signedIn.start()) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    const std::shared_ptr<UserNotifier> users = signedIn.container().read(userStateProvider);

    const Target targets[] = {
        {"user detail", QStringLiteral("/utilisateurs"), QStringLiteral("/utilisateurs/3"), true,
         detailReady},
        {"user form (creation)", QStringLiteral("/utilisateurs"),
         QStringLiteral("/utilisateurs/nouveau"), true, formReady},
        {"profile", QStringLiteral("/dashboard"), QStringLiteral("/profile"), false, profileReady},
        {"settings", QStringLiteral("/dashboard"), QStringLiteral("/parametres"), false,
         settingsReady},
    };
    for (const Target& target : targets) {
        std::vector<double> times;
        std::vector<double> stalls;
        std::vector<double> navigations;
        for (int run = 0; run < 15; ++run) {
            // From elsewhere, with a fresh state: the list loads again and no account is kept.
            app.router().go(QStringLiteral("/parametres"));
            QTest::qWait(100);
            users->reset();
            app.router().go(target.from);
            QTest::qWait(400);
            QElapsedTimer timer;
            timer.start();
            if (target.push) {
                app.router().push(target.location);
            } else {
                app.router().go(target.location);
            }
            qint64 last = timer.nsecsElapsed();
            navigations.push_back(static_cast<double>(last) / 1e6);
            qint64 longest = last;  // the navigation itself counts as the first stall
            while (!target.ready(app) && timer.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                const qint64 now = timer.nsecsElapsed();
                longest = std::max(longest, now - last);
                last = now;
            }
            app.repaint();
            const qint64 now = timer.nsecsElapsed();
            longest = std::max(longest, now - last);
            times.push_back(static_cast<double>(now) / 1e6);
            stalls.push_back(static_cast<double>(longest) / 1e6);
        }
        std::printf(
            "%s: navigation to finished first paint median %.1f ms (worst %.1f ms); "
            "longest UI-thread stall median %.1f ms (the navigation call itself %.1f ms)\n",
            target.name, median(times), *std::max_element(times.begin(), times.end()),
            median(stalls), median(navigations));
    }
    return 0;
}
