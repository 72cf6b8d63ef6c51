// An article's movements in the whole application against the seeded fake server: each recorded
// through the movement form, then its history and quantity as the article's page shows them.
#include "features/stock/presentation/article_history.h"
#include "features/stock/presentation/article_detail_page.h"
#include "features/stock/presentation/article_list_page.h"
#include "features/stock/presentation/mouvement_form_page.h"
#include "features/stock/presentation/mouvement_tile.h"
#include "features/stock/stock_paths.h"
#include "shared/components/deferred_page.h"
#include "shared/components/detail_sheet.h"
#include "support/coro.h"
#include "support/shown_page.h"
#include "support/signed_in_app.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// From the article's page: the movement button, the form filled, saved; back on the article.
void record(SignedInApp& app, ArticleDetailPage* detail, const QString& type,
            const QString& quantite, int destination = 0) {
    // The assertions in this helper end the helper, not the test that calls it. If a step fails
    // here, the caller goes on and the final comparison of the history fails too.
    detail->mouvementButton()->click();
    MouvementFormPage* form = shownPage<MouvementFormPage>(app.app().router());
    ASSERT_NE(form, nullptr);
    // The stores arrive after the form opens. Until then findData() below would give -1 and no
    // store would be chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->sourceChoice()->count() > 0; }, 5000));
    form->chooseType(type);
    form->quantiteEdit()->setText(quantite);
    // A destination of 0 means that the movement is not a transfer, and the stores are left alone.
    // A transfer always leaves from store 1, the article's own.
    if (destination > 0) {
        QComboBox* source = form->sourceChoice();
        source->setCurrentIndex(source->findData(1));
        // Qt emits activated for a user's choice and not for setCurrentIndex(), so it is emitted
        // by hand for the form to hear of it.
        Q_EMIT source->activated(source->currentIndex());
        QComboBox* target = form->destinationChoice();
        target->setCurrentIndex(target->findData(destination));
        Q_EMIT target->activated(target->currentIndex());
    }
    EXPECT_TRUE(await(form->submit()));
    // The same object must come back: the article's page stayed under the form and was not built
    // again, so its history has to have been updated in place.
    ASSERT_EQ(shownPage<ArticleDetailPage>(app.app().router()), detail);
}

TEST(ArticleHistory, AnArticlesEntryTransferAndExitLeadItsHistory) {
    // Set before the application starts, since the expected texts and numbers are French.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    SignedInApp app;
    ASSERT_TRUE(app.start(QStringLiteral("admin@korvane.example"), QSize(1280, 800)));
    app.app().router().go(StockPaths::articles());
    ASSERT_NE(shownPage<ArticleListPage>(app.app().router()), nullptr);

    // The toner of the central store: 12 in stock.
    app.app().router().push(StockPaths::article(2));
    ArticleDetailPage* detail = shownPage<ArticleDetailPage>(app.app().router());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->history() != nullptr; }, 5000));
    EXPECT_EQ(detail->sheet()->rowValue(QStringLiteral("Quantité actuelle")), QStringLiteral("12"));

    // The stock runs 12 + 5 = 17, then 17 - 3 = 14, then 14 - 4 = 10. Each record() returns once
    // its movement is saved, so the next one starts from the right stock.
    record(app, detail, QStringLiteral("entree"), QStringLiteral("5"));
    record(app, detail, QStringLiteral("transfert"), QStringLiteral("3"), 2);
    record(app, detail, QStringLiteral("sortie"), QStringLiteral("4"));
    QStringList history;
    for (MouvementTile* tile : detail->history()->tiles()) {
        history.append(tile->title() + QStringLiteral(" ") + tile->quantityLine());
    }
    // Newest first, the reverse of the order recorded. Each line's stock before equals the stock
    // after of the line below it.
    EXPECT_EQ(history, (QStringList{QStringLiteral("Sortie Qté : 4 | Stock : 14 → 10"),
                                    QStringLiteral("Transfert Qté : 3 | Stock : 17 → 14"),
                                    QStringLiteral("Entrée Qté : 5 | Stock : 12 → 17")}));

    // Opened again, the article reads the quantity the server now holds.
    app.app().router().go(StockPaths::articles());
    ASSERT_NE(shownPage<ArticleListPage>(app.app().router()), nullptr);
    app.app().router().push(StockPaths::article(2));
    detail = shownPage<ArticleDetailPage>(app.app().router());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The sheet is absent until the article has loaded, hence the null check inside the
            // wait.
            return detail->sheet() &&
                   detail->sheet()->rowValue(QStringLiteral("Quantité actuelle")) == u"10";
        },
        5000));
    // The three movements are loaded anew for the new page, apart from the article, so they get a
    // wait of their own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->history()->tiles().size() == 3; }, 5000));
}

}  // namespace
