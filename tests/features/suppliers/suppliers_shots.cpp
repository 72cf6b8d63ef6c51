// The supplier directory and the software catalogue against the seeded fake server, for people
// to look at; not a test.
//
//   korvane_suppliers_shots DIR   writes DIR/{suppliers,software}-{wide,narrow}-{light,dark}.png,
//                                 the supplier dialog and the software form, in French, and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/software/domain/software.h"
#include "features/suppliers/presentation/fournisseur_form_dialog.h"
#include "features/suppliers/presentation/fournisseur_list_page.h"
#include "features/suppliers/suppliers_providers.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

bool save(QWidget& widget, const QString& path) {
    // The wait runs the event loop, so requests, layout and animations can progress before the
    // picture is taken.
    QTest::qWait(900);
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The exit status tells the causes apart: 2 for a missing argument, 1 when sign-in fails or a
    // picture could not be written, 0 otherwise.
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_suppliers_shots DIR\n");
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
    ProviderContainer& container = signedIn.container();
    auto theme = container.read(themeModeProvider);
    bool ok = true;
    // Each theme gives two screens at two widths plus two forms, so a complete run writes 2 × (2 ×
    // 2 + 2) = 12 pictures.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString name =
            mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // Blocks until the theme is set, so no picture is taken halfway through the change.
        QCoro::waitFor(theme->setMode(mode));
        for (const char* screen : {"suppliers", "software"}) {
            const bool suppliers = QByteArray(screen) == "suppliers";
            // The previous pass left the window at 760 wide, so the wide size has to be restored
            // before the next screen.
            app.resize(1280, 800);
            app.router().go(suppliers ? QStringLiteral("/parametres/fournisseurs")
                                      : QStringLiteral("/documents/logiciels"));
            const QString base = out + u'/' + QLatin1String(screen);
            // save() stands on the left of the && so that it still runs after an earlier failure.
            // Written the other way round, one failed picture would skip the rest.
            ok = save(app, base + QStringLiteral("-wide-") + name + QStringLiteral(".png")) && ok;
            app.resize(1000, 700);
            QTest::qWait(100);
            app.resize(760, 760);
            ok = save(app, base + QStringLiteral("-narrow-") + name + QStringLiteral(".png")) && ok;
        }
        app.resize(1280, 800);
        app.router().go(QStringLiteral("/parametres/fournisseurs"));
        QTest::qWait(600);
        // The cast gives null when another page is current. In that case, or with an empty list,
        // the dialog picture is skipped and the exit status is not affected.
        if (auto* page = qobject_cast<FournisseurListPage*>(app.router().currentPage());
            page && page->model()->size() > 0) {
            // Built from the first row, so the dialog shows an existing supplier. It lives on the
            // stack and is gone at the end of this block, before its parent window.
            FournisseurFormDialog dialog(container.read(fournisseursProvider),
                                         page->model()->item(0), &app);
            dialog.show();
            ok = save(dialog,
                      out + QStringLiteral("/suppliers-form-") + name + QStringLiteral(".png")) &&
                 ok;
            dialog.close();
        }
        // go() makes the catalogue the current page first, then push() opens the form on top of
        // it.
        app.router().go(QStringLiteral("/documents/logiciels"));
        app.router().push(QStringLiteral("/documents/logiciels/nouveau"));
        ok = save(app, out + QStringLiteral("/software-form-") + name + QStringLiteral(".png")) &&
             ok;
    }
    return ok ? 0 : 1;
}
