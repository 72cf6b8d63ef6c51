// The store screens in the whole application against the seeded fake server, saved as PNG files
// into the folder KORVANE_SCREENSHOTS names (wide and narrow, light and dark). Without it the
// test is skipped: pictures are looked at, not asserted.
#include "core/theme/theme_providers.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/presentation/stock_import_report_dialog.h"
#include "features/stock/stock_paths.h"
#include "shared/components/deferred_page.h"
#include "shared/components/import_report_dialog.h"
#include "support/coro.h"
#include "support/signed_in_app.h"

#include <QDir>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

template <typename Page>
Page* shownPage(Router& router) {
    Page* page = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            QWidget* current = router.currentPage();
            if (auto* deferred = qobject_cast<DeferredPage*>(current)) {
                current = deferred->content();
            }
            page = qobject_cast<Page*>(current);
            return page != nullptr;
        },
        5000);
    return page;
}

TEST(StockScreenshots, StoresWideAndNarrowInBothThemes) {
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "KORVANE_SCREENSHOTS names no folder";
    }
    QDir().mkpath(folder);
    SignedInApp app;
    // Enough stores for a second page.
    for (int n = 1; n <= 14; ++n) {
        app.world()
            .table(QStringLiteral("stock_magasins"))
            .insert(
                {{QStringLiteral("libelle"), QStringLiteral("Magasin annexe %1").arg(n)},
                 {QStringLiteral("region_id"), 1 + n % 2},
                 {QStringLiteral("adresse"), QStringLiteral("Lot %1, zone industrielle").arg(n)},
                 {QStringLiteral("est_actif"), true}});
    }
    ASSERT_TRUE(app.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
    for (const bool dark : {false, true}) {
        await(app.container()
                  .read(themeModeProvider)
                  ->setMode(dark ? ThemeMode::dark : ThemeMode::light));
        QTest::qWait(400);
        for (const QSize size : {QSize(1280, 800), QSize(800, 700)}) {
            app.app().resize(size);
            app.app().router().go(StockPaths::magasins());
            MagasinListPage* page = shownPage<MagasinListPage>(app.app().router());
            ASSERT_NE(page, nullptr);
            QTest::qWait(1200);
            const QString name =
                QStringLiteral("%1/stock-%2-%3.png")
                    .arg(folder, size.width() > 1000 ? "wide" : "narrow", dark ? "dark" : "light");
            EXPECT_TRUE(app.app().grab().save(name));
        }
        app.app().resize(1280, 800);
        app.app().router().go(StockPaths::newMagasin());
        QTest::qWait(800);
        EXPECT_TRUE(app.app().grab().save(
            QStringLiteral("%1/stock-form-%2.png").arg(folder, dark ? "dark" : "light")));
    }

    StockImportReport report;
    report.crees = 3;
    report.misAJour = 1;
    report.tronque = true;
    report.limite = 500;
    report.totalLignes = 900;
    for (int n = 0; n < 35; ++n) {
        report.erreurs.append({QString::number(n + 2), QStringLiteral("Libellé manquant")});
    }
    ImportReportDialog dialog(StockImportReportDialog::viewOf(report), &app.app());
    dialog.show();
    QTest::qWait(300);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/stock-import-report.png")));
}

}  // namespace
