// The services screen against the seeded fake server, for people to look at; not a test.
//
//   korvane_services_shots DIR   writes
//   DIR/services-{wide,compact,narrow,form,report}-{light,dark}.png
//                                (1400 × 800, 1100 × 800 and 800 × 700, in French) and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/services/presentation/service_form_dialog.h"
#include "features/services/presentation/service_list_page.h"
#include "features/services/services_providers.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

// qWait keeps the event loop running, so replies and repaints can land before the picture is
// taken. The result is returned rather than ending the program, so one failed file does not stop
// the others.
bool save(QWidget& widget, const QString& path) {
    QTest::qWait(900);
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A missing directory argument exits with 2, while a failed start or a failed picture exits
    // with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_services_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1400, 800))) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    ProviderContainer& container = signedIn.container();
    auto theme = container.read(themeModeProvider);
    app.router().go(QStringLiteral("/parametres/services"));
    bool ok = true;
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString name =
            mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        const auto file = [&](const char* what) {
            return out + QStringLiteral("/services-") + QLatin1String(what) + u'-' + name +
                   QStringLiteral(".png");
        };
        // Blocks until the theme change has finished, so the first picture of the pass does not
        // show the previous theme.
        QCoro::waitFor(theme->setMode(mode));
        // The size is set again because the light pass ends at 800 × 700.
        app.resize(1400, 800);
        // save stands before && ok on purpose: the other way round, one failure would skip all
        // later pictures.
        ok = save(app, file("wide")) && ok;
        app.resize(1100, 800);
        ok = save(app, file("compact")) && ok;
        auto* page = qobject_cast<ServiceListPage*>(app.router().currentPage());
        // The form is opened on the first service of the list. With another page or no rows there
        // is nothing to edit, and the form picture is left out without changing ok.
        if (page && !page->model()->items().empty()) {
            ServiceFormDialog dialog(container.read(servicesProvider),
                                     page->model()->items().front(), &app);
            dialog.show();
            ok = save(dialog, file("form")) && ok;
            dialog.close();
        }
        app.resize(800, 700);
        ok = save(app, file("narrow")) && ok;
    }
    return ok ? 0 : 1;
}
