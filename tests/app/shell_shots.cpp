// The signed-in shell against the seeded fake server, for people to look at; not a test.
//
//   korvane_shell_shots DIR [e-mail]    signs in (default admin@korvane.example), then writes
//                                       DIR/shell-wide*.png (1280 × 720), DIR/shell-narrow.png
//                                       (900 × 700) and DIR/shell-drawer.png, and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "main/startup.h"
#include "shared/shell/app_shell.h"
#include "shared/shell/navigation_drawer.h"
#include "shared/shell/sidebar.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget& window, const QString& path) {
    QTest::qWait(600);
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_shell_shots DIR [e-mail]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString email =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("admin@korvane.example");
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(email)) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    auto* shell = app.findChild<AppShell*>();
    if (!QTest::qWaitFor([&] { return shell && shell->polling() && shell->polling()->isStarted(); },
                         5000)) {
        std::fprintf(stderr, "the shell's polling did not start\n");
        return 1;
    }
    bool ok = save(app, out + QStringLiteral("/shell-wide.png"));
    app.router().go(QStringLiteral("/stock/articles"));
    ok = save(app, out + QStringLiteral("/shell-wide-stock.png")) && ok;
    shell->sidebar()->toggleCollapse();
    ok = save(app, out + QStringLiteral("/shell-wide-collapsed.png")) && ok;
    app.router().go(QStringLiteral("/equipements/12/modifier"));
    // Narrower step by step, as a window edge is dragged: the wide layout needs more room.
    app.resize(1000, 700);
    QTest::qWait(100);
    app.resize(900, 700);
    ok = save(app, out + QStringLiteral("/shell-narrow.png")) && ok;
    shell->drawer()->open();
    ok = save(app, out + QStringLiteral("/shell-drawer.png")) && ok;
    return ok ? 0 : 1;
}
