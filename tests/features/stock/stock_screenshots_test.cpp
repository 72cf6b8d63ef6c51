// The stock screens in the whole application against the seeded fake server, saved as PNG files
// into the folder KORVANE_SCREENSHOTS names (wide and narrow, light and dark). Without it the
// store pictures are skipped: pictures are looked at, not asserted. The article journey runs
// always and saves its pictures only when a folder is named.
#include "core/theme/theme_providers.h"
#include "features/stock/presentation/article_detail_page.h"
#include "features/stock/presentation/article_form_page.h"
#include "features/stock/presentation/article_history.h"
#include "features/stock/presentation/article_list_page.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/presentation/mouvement_form_page.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "features/stock/presentation/stock_import_report_dialog.h"
#include "features/stock/stock_paths.h"
#include "shared/components/deferred_page.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/import_report_dialog.h"
#include "support/coro.h"
#include "support/signed_in_app.h"

#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Polls the router for up to 5 seconds until the current page is a `Page`, and returns null if it
// never is. Callers therefore test the result before using it; the wait's own result is dropped
// because the pointer already tells the outcome.
template <typename Page>
Page* shownPage(Router& router) {
    Page* page = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            QWidget* current = router.currentPage();
            // A deferred page is only a wrapper, so its content is what gets tested. While there
            // is no content yet the cast below gives null and the polling goes on.
            if (auto* deferred = qobject_cast<DeferredPage*>(current)) {
                current = deferred->content();
            }
            page = qobject_cast<Page*>(current);
            return page != nullptr;
        },
        5000);
    return page;
}

// Saves the store list in four pictures, two sizes by two themes, then the empty form once per
// theme and an import report. Only the presence of the page and the saving of the files are
// checked.
TEST(StockScreenshots, StoresWideAndNarrowInBothThemes) {
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "KORVANE_SCREENSHOTS names no folder";
    }
    QDir().mkpath(folder);
    SignedInApp app;
    // Enough stores for a second page.
    for (int n = 1; n <= 14; ++n) {
        // Inserted before the application starts, so the first load of the list already counts
        // them. The region alternates with `1 + n % 2`: store 1 gets region 2, store 2 gets region
        // 1.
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
        // Leaves the event loop time to repaint in the new theme before a picture is taken.
        QTest::qWait(400);
        for (const QSize size : {QSize(1280, 800), QSize(800, 700)}) {
            app.app().resize(size);
            app.app().router().go(StockPaths::magasins());
            MagasinListPage* page = shownPage<MagasinListPage>(app.app().router());
            ASSERT_NE(page, nullptr);
            // The page exists before its rows have arrived, so finding it is not enough; this
            // pause lets the list load and settle for the picture.
            QTest::qWait(1200);
            // The 1000 pixel limit only picks the file name: 1280 gives "wide" and 800 gives
            // "narrow", as in `stock-narrow-dark.png`.
            const QString name =
                QStringLiteral("%1/stock-%2-%3.png")
                    .arg(folder, size.width() > 1000 ? "wide" : "narrow", dark ? "dark" : "light");
            EXPECT_TRUE(app.app().grab().save(name));
        }
        // The inner loop ends at 800 by 700, so the window is widened again for the form.
        app.app().resize(1280, 800);
        app.app().router().go(StockPaths::newMagasin());
        QTest::qWait(800);
        EXPECT_TRUE(app.app().grab().save(
            QStringLiteral("%1/stock-form-%2.png").arg(folder, dark ? "dark" : "light")));
    }

    // A report filled by hand, with no import behind it: 500 lines taken of 900, and 35 errors to
    // give the dialog a long list.
    StockImportReport report;
    report.crees = 3;
    report.misAJour = 1;
    report.tronque = true;
    report.limite = 500;
    report.totalLignes = 900;
    for (int n = 0; n < 35; ++n) {
        // Line numbers run from 2 to 36, `n + 2` for `n` from 0 to 34.
        report.erreurs.append({QString::number(n + 2), QStringLiteral("Libellé manquant")});
    }
    ImportReportDialog dialog(StockImportReportDialog::viewOf(report), &app.app());
    // Shown without blocking, so the test can go on and grab it. The dialog is declared after the
    // application and is destroyed before it, although the window is its parent.
    dialog.show();
    QTest::qWait(300);
    EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/stock-import-report.png")));
}

// Saves the window under `name` when a folder is named.
void shoot(KorvaneApp& app, const QString& name) {
    // Read at each call, so a journey can call this freely: without a folder it does nothing and
    // the test's checks still run. An existing picture of the same name is overwritten.
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(app.grab().save(QStringLiteral("%1/%2.png").arg(folder, name)));
    }
}

// From the article's page: the movement button, the form filled, saved; back on the article.
void record(SignedInApp& app, ArticleDetailPage* detail, const QString& type,
            const QString& quantite, int destination = 0) {
    // Needs the article's page to be the one shown. A failed ASSERT in here ends only this helper,
    // not the test that called it, so the later steps would still run and fail in their turn.
    detail->mouvementButton()->click();
    MouvementFormPage* form = shownPage<MouvementFormPage>(app.app().router());
    ASSERT_NE(form, nullptr);
    // The stores are loaded after the form appears; choosing before they are there would find no
    // entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->sourceChoice()->count() > 0; }, 5000));
    form->chooseType(type);
    form->quantiteEdit()->setText(quantite);
    // A destination of 0 stands for a movement without one, and the form's own store choice is
    // then left alone. Otherwise the movement goes from store 1 to the given store.
    if (destination > 0) {
        QComboBox* source = form->sourceChoice();
        source->setCurrentIndex(source->findData(1));
        // Qt sends `activated` only when a user picks an entry, not when code sets the index, so
        // it is emitted by hand for the form to take the choice as made.
        Q_EMIT source->activated(source->currentIndex());
        QComboBox* target = form->destinationChoice();
        target->setCurrentIndex(target->findData(destination));
        Q_EMIT target->activated(target->currentIndex());
    }
    QTest::qWait(300);
    // Taken before the submit, while the filled form is still on screen.
    shoot(app.app(), QStringLiteral("stock-mouvement-") + type);
    EXPECT_TRUE(await(form->submit()));
    // The same object as before, not merely a page of that type: the form was laid over the
    // article and removed again, so the caller's pointer stays good for the next movement.
    ASSERT_EQ(shownPage<ArticleDetailPage>(app.app().router()), detail);
}

// Records three movements through the real form and follows the stock through them: 12 + 5 = 17,
// 17 - 3 = 14, 14 - 4 = 10. It relies on the seeded quantity of article 2 and needs no picture
// folder.
TEST(StockScreenshots, AnArticlesEntryTransferAndExitLeadItsHistory) {
    // Set before the application is built, so numbers and texts are formatted in French from the
    // start. The default is process-wide and stays in force for tests run afterwards.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SignedInApp app;
    ASSERT_TRUE(app.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
    app.app().router().go(StockPaths::articles());
    ArticleListPage* list = shownPage<ArticleListPage>(app.app().router());
    ASSERT_NE(list, nullptr);
    QTest::qWait(1200);
    shoot(app.app(), QStringLiteral("stock-articles-wide-light"));

    // The toner of the central store: 12 in stock.
    app.app().router().push(StockPaths::article(2));
    ArticleDetailPage* detail = shownPage<ArticleDetailPage>(app.app().router());
    ASSERT_NE(detail, nullptr);
    // The history is null until the article's page has built it, so it is waited for before the
    // quantity is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->history() != nullptr; }, 5000));
    EXPECT_EQ(detail->sheet()->rowValue(QStringLiteral("Quantité actuelle")), QStringLiteral("12"));

    record(app, detail, QStringLiteral("entree"), QStringLiteral("5"));
    // A transfer to store 2 lowers this article's stock like an exit, here from 17 to 14.
    record(app, detail, QStringLiteral("transfert"), QStringLiteral("3"), 2);
    record(app, detail, QStringLiteral("sortie"), QStringLiteral("4"));
    QStringList history;
    for (MouvementTile* tile : detail->history()->tiles()) {
        history.append(tile->title() + QStringLiteral(" ") + tile->quantityLine());
    }
    // Newest first. Each line's starting stock is the end of the line below it, so a movement
    // lost, doubled or out of order breaks the chain.
    EXPECT_EQ(history, (QStringList{QStringLiteral("Sortie Qté : 4 | Stock : 14 → 10"),
                                    QStringLiteral("Transfert Qté : 3 | Stock : 17 → 14"),
                                    QStringLiteral("Entrée Qté : 5 | Stock : 12 → 17")}));
    QTest::qWait(300);
    shoot(app.app(), QStringLiteral("stock-article-history"));

    // Opened again, the article reads the quantity the server now holds.
    app.app().router().go(StockPaths::articles());
    ASSERT_NE(shownPage<ArticleListPage>(app.app().router()), nullptr);
    app.app().router().push(StockPaths::article(2));
    // Leaving for the list and coming back shows the article anew, so the pointer is fetched again
    // instead of reusing the earlier one.
    detail = shownPage<ArticleDetailPage>(app.app().router());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The sheet can still be null while the article loads, so it is tested before its row
            // is read.
            return detail->sheet() &&
                   detail->sheet()->rowValue(QStringLiteral("Quantité actuelle")) == u"10";
        },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->history()->tiles().size() == 3; }, 5000));
}

// Takes the article list, detail, edit form and movement form in both themes. The folder is read
// here just to decide on skipping; `shoot` reads it again and creates it.
TEST(StockScreenshots, ArticlesWideAndNarrowInBothThemes) {
    const QString folder = qEnvironmentVariable("KORVANE_SCREENSHOTS");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "KORVANE_SCREENSHOTS names no folder";
    }
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SignedInApp app;
    ASSERT_TRUE(app.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
    for (const bool dark : {false, true}) {
        await(app.container()
                  .read(themeModeProvider)
                  ->setMode(dark ? ThemeMode::dark : ThemeMode::light));
        QTest::qWait(400);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const QSize size : {QSize(1280, 800), QSize(800, 700)}) {
            const QString width =
                size.width() > 1000 ? QStringLiteral("wide") : QStringLiteral("narrow");
            app.app().resize(size);
            app.app().router().go(StockPaths::articles());
            ASSERT_NE(shownPage<ArticleListPage>(app.app().router()), nullptr);
            QTest::qWait(1200);
            shoot(app.app(), QStringLiteral("stock-articles-%1-%2").arg(width, theme));
            app.app().router().go(StockPaths::article(1));
            ASSERT_NE(shownPage<ArticleDetailPage>(app.app().router()), nullptr);
            QTest::qWait(1200);
            shoot(app.app(), QStringLiteral("stock-article-%1-%2").arg(width, theme));
        }
        // Back to the wide size, since the loop above leaves the window narrow; both forms are
        // taken at this width alone.
        app.app().resize(1280, 800);
        app.app().router().push(StockPaths::editArticle(1));
        QTest::qWait(1200);
        shoot(app.app(), QStringLiteral("stock-article-form-%1").arg(theme));
        app.app().router().go(StockPaths::newMouvement(1));
        QTest::qWait(1000);
        // A missing form does not stop the run, it only leaves the picture without the filled
        // fields.
        if (auto* form = shownPage<MouvementFormPage>(app.app().router())) {
            form->chooseType(QStringLiteral("transfert"));
            // Written with the decimal comma of the French locale set above.
            form->quantiteEdit()->setText(QStringLiteral("12,5"));
            // The result is dropped on purpose: no store is chosen by the test, and the picture
            // shows the form as it stands after a submit.
            await(form->submit());
        }
        QTest::qWait(300);
        shoot(app.app(), QStringLiteral("stock-mouvement-form-%1").arg(theme));
    }
}

}  // namespace
