// The users pages against the seeded fake server, for people to look at; not a test.
//
//   korvane_users_shots DIR    signs in as the national administrator, then writes the list, an
//                              account's detail, the new-user form, the settings and the
//                              profile, wide (1280 × 800) and narrow (800 × 700), light and
//                              dark, as DIR/users-*.png, and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_users_shots DIR\n");
        return 2;
    }
    // The argument comes in the system's own encoding, so a folder name with accents survives the
    // conversion.
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    // Set before the first navigation, so that no page is grabbed halfway through a transition.
    app.router().setTransitionDurations(0, 0);
    const std::pair<const char*, const char*> pages[] = {{"list", "/utilisateurs"},
                                                         {"detail", "/utilisateurs/2"},
                                                         {"form", "/utilisateurs/nouveau"},
                                                         {"settings", "/parametres"},
                                                         {"profile", "/profile"}};
    const std::pair<const char*, ThemeMode> themes[] = {{"light", ThemeMode::light},
                                                        {"dark", ThemeMode::dark}};
    const std::pair<const char*, QSize> sizes[] = {{"wide", QSize(1280, 800)},
                                                   {"narrow", QSize(800, 700)}};
    bool ok = true;
    // Two themes by two sizes by five pages give 20 pictures. The theme is the outer loop, so it
    // changes once per ten pictures.
    for (const auto& [theme, mode] : themes) {
        QCoro::waitFor(signedIn.container().read(themeModeProvider)->setMode(mode));
        for (const auto& [size, pixels] : sizes) {
            app.resize(pixels);
            for (const auto& [name, location] : pages) {
                app.router().go(QString::fromLatin1(location));
                // The wait runs the event loop, which lets the fake server's replies arrive and
                // the page paint before the grab. It is a fixed time, not a condition, so a slower
                // page would be caught unfinished.
                QTest::qWait(800);
                // For example users-list-wide-light.png. The four values go in through one call,
                // so a percent sign in the folder's name is not taken for a place marker.
                const QString path =
                    QStringLiteral("%1/users-%2-%3-%4.png")
                        .arg(out, QLatin1String(name), QLatin1String(size), QLatin1String(theme));
                const bool saved = app.grab().save(path);
                std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
                // A picture that cannot be written turns the exit status to 1 but does not stop
                // the pages after it.
                ok = ok && saved;
            }
        }
    }
    return ok ? 0 : 1;
}
