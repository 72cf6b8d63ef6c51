// The structures screen against the seeded fake server, for people to look at; not a test.
//
//   korvane_structures_shots DIR   writes
//   DIR/structures-{wide,narrow,sheet,form,form-end}-{light,dark}.png
//                                  (1280 × 800 and 800 × 700, in French) and exits
#include "app/korvane_app.h"
#include "core/router/router.h"
#include "core/theme/theme_providers.h"
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structure_form_dialog.h"
#include "features/structures/presentation/structure_list_page.h"
#include "features/structures/structures_providers.h"
#include "main/startup.h"
#include "shared/components/map/map_providers.h"
#include "support/signed_in_app.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

// Waits 900 ms with the event loop running, so that loading and animations can end, then grabs the
// widget. A failed write is printed and returned but stops nothing.
bool save(QWidget& widget, const QString& path) {
    QTest::qWait(900);
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The exit codes differ: 2 for a missing folder argument, 1 when the application can't be
    // started or a picture can't be written, 0 when all went well.
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_structures_shots DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800))) {
        return 1;
    }
    // The application and the container are borrowed from signedIn, which therefore has to live as
    // long as main uses them.
    KorvaneApp& app = signedIn.app();
    ProviderContainer& container = signedIn.container();
    auto theme = container.read(themeModeProvider);
    app.router().go(QStringLiteral("/parametres/structures"));
    bool ok = true;
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString name =
            mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // Waits for the mode to be set, so that no picture of this pass is taken before the change
        // is done.
        QCoro::waitFor(theme->setMode(mode));
        // The pass before this one ended at 800 × 700, so the wide size is set again each time.
        app.resize(1280, 800);
        // The call stands to the left of && so that it runs even after an earlier failure; the
        // other way round, one failed picture would skip all that follow.
        ok = save(app, out + QStringLiteral("/structures-wide-") + name + QStringLiteral(".png")) &&
             ok;
        // Held by a QPointer: the router may let the page go during any wait.
        QPointer<StructureListPage> page =
            qobject_cast<StructureListPage*>(app.router().currentPage());
        // Without a page or without rows, the sheet and form pictures are left out and the result
        // isn't counted as a failure.
        if (page && !page->model()->items().empty()) {
            // A copy, not a reference: the form below still needs the structure after waits during
            // which the page and its model may go.
            const Structure first = page->model()->items().front();
            page->showDetail(first);
            ok = save(app,
                      out + QStringLiteral("/structures-sheet-") + name + QStringLiteral(".png")) &&
                 ok;
            // The sheet hears the key as a user's Escape would reach it; sent to the page (no
            // window is active after the form's window closed), it leaves the page instead.
            if (page && page->openSheet()) {
                QTest::keyClick(page->openSheet()->parentWidget(), Qt::Key_Escape);
            }
            // Gives the sheet time to close before the form opens over the application.
            QTest::qWait(200);
            const std::shared_ptr<StructuresNotifier> structures =
                container.read(structuresProvider);
            StructureFormDialog dialog(
                {structures, true, container.read(mapTileLoaderProvider), {}}, true, first, &app);
            // Shown with show() rather than exec(), which would block here until someone closed
            // the dialog.
            dialog.show();
            ok = save(dialog,
                      out + QStringLiteral("/structures-form-") + name + QStringLiteral(".png")) &&
                 ok;
            QScrollBar* scroll = dialog.scrollArea()->verticalScrollBar();
            // The scroll range is known only once the form has been laid out, which the wait of
            // the picture above has allowed for.
            scroll->setValue(scroll->maximum());
            ok = save(dialog, out + QStringLiteral("/structures-form-end-") + name +
                                  QStringLiteral(".png")) &&
                 ok;
            dialog.close();
        }
        // Goes back to the list in case the steps above left it, so the narrow picture shows the
        // same page as the wide one.
        app.router().go(QStringLiteral("/parametres/structures"));
        // The width comes down in two steps with the loop run between them, so the page is laid
        // out at 1000 before it gets 800.
        app.resize(1000, 700);
        QTest::qWait(100);
        app.resize(800, 700);
        ok = save(app,
                  out + QStringLiteral("/structures-narrow-") + name + QStringLiteral(".png")) &&
             ok;
    }
    return ok ? 0 : 1;
}
