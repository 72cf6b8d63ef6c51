// The equipment list against the seeded fake server, for people to look at; not a test.
//
//   korvane_equipment_shots DIR    writes DIR/equipment-{wide,narrow}-{light,dark}.png
//                                  (1280 × 800 and 800 × 700, in French) and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget& window, const QString& path) {
    QTest::qWait(900);
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_equipment_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    auto theme = signedIn.container().read(themeModeProvider);
    app.router().go(QStringLiteral("/equipements"));
    bool ok = true;
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString name =
            mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        QCoro::waitFor(theme->setMode(mode));
        app.resize(1280, 800);
        ok = save(app, out + QStringLiteral("/equipment-wide-") + name + QStringLiteral(".png")) &&
             ok;
        app.resize(1000, 700);
        QTest::qWait(100);
        app.resize(800, 700);
        ok =
            save(app, out + QStringLiteral("/equipment-narrow-") + name + QStringLiteral(".png")) &&
            ok;
    }
    return ok ? 0 : 1;
}
