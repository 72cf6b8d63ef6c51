// The dashboard after a sign-in against the seeded fake server, for people to look at; not a test.
//
//   korvane_dashboard_shots DIR    writes DIR/dashboard-<wide|narrow>-<light|dark>.png (the
//                                  window), DIR/dashboard-<wide|narrow>-<light|dark>-full.png
//                                  (the whole scrolling column) and the drill-down of a region
#include "core/theme/theme_providers.h"
#include "features/dashboard/presentation/dashboard_page.h"
#include "features/dashboard/presentation/widgets/regional_heatmap.h"
#include "main/startup.h"
#include "support/signed_in_app.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTest>

#include <cstdio>

namespace {

// Renders the widget off screen and writes it in the format given by the file suffix. A failed
// write is reported and returned, not fatal, so the remaining pictures are still attempted.
bool save(QWidget& widget, const QString& path) {
    const bool saved = widget.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: korvane_dashboard_shots DIR\n");
        // 2 marks wrong usage, while 1 means that the start, the loading or a picture failed.
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    (void)Startup::prepareProcess();

    SignedInApp signedIn;
    if (!signedIn.start()) {
        return 1;
    }
    KorvaneApp& app = signedIn.app();
    DashboardPage* page = nullptr;
    // The page is looked up again on each poll because it may not exist yet right after signing
    // in. Once the wait succeeds, page is set and serves for the rest of the run.
    if (!QTest::qWaitFor(
            [&] {
                page = app.findChild<DashboardPage*>();
                return page && page->isComplete();
            },
            10000)) {
        std::fprintf(stderr, "the dashboard did not fill\n");
        return 1;
    }
    bool ok = true;
    auto themes = signedIn.container().read(themeModeProvider);
    for (const bool dark : {false, true}) {
        // Blocks until the theme change has finished, so that no picture is taken in the previous
        // theme.
        QCoro::waitFor(themes->setMode(dark ? ThemeMode::dark : ThemeMode::light));
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const auto& [name, size] :
             {std::pair{"wide", QSize(1280, 800)}, std::pair{"narrow", QSize(800, 700)}}) {
            app.resize(size);
            QTest::qWait(1200);
            const QString base = out + QStringLiteral("/dashboard-%1-%2").arg(name, theme);
            // save() stands on the left of && so that it runs even after an earlier failure; the
            // other way round, one failed write would skip all later ones.
            ok = save(app, base + QStringLiteral(".png")) && ok;
            // The scroll area's inner widget is grabbed, not its viewport, so the picture includes
            // what would need scrolling. If no scroll area has this name, the picture is skipped
            // and not counted as a failure.
            if (auto* scroll = page->findChild<QScrollArea*>(QStringLiteral("dashboardContent"))) {
                ok = save(*scroll->widget(), base + QStringLiteral("-full.png")) && ok;
            }
            // Each section on its own, at full size.
            using S = DashboardPage::Section;
            const std::pair<S, const char*> sections[] = {
                {S::maintenance, "summary"},  {S::modules, "modules"},
                {S::charts, "charts"},        {S::regional, "regional"},
                {S::analyses, "analyses"},    {S::technicians, "technicians"},
                {S::comparison, "comparison"}};
            for (const auto& [section, label] : sections) {
                // A section without a widget is passed over. File names add the label to the base,
                // as in dashboard-wide-light-summary.png.
                if (QWidget* w = page->section(section)) {
                    ok = save(*w, base + QLatin1Char('-') + QLatin1String(label) +
                                      QStringLiteral(".png")) &&
                         ok;
                }
            }
        }
        // The size loop ends on the narrow window, so the wide size is restored for the
        // drill-down.
        app.resize(1280, 800);
        QTest::qWait(300);
        page->openRegion(2, QStringLiteral("Bouaké"));
        QTest::qWait(1200);
        ok = save(app, out + QStringLiteral("/dashboard-drilldown-%1.png").arg(theme)) && ok;
        // Closed before the next theme, whose window pictures would otherwise have the overlay on
        // top.
        page->drillDown()->dismiss();
        QTest::qWait(200);
    }
    return ok ? 0 : 1;
}
