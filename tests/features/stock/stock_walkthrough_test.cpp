// The stock pages as an administrator uses them in the whole application: the pages the routes
// build, each action once against the seeded fake server (stores, then articles and a movement).
#include "features/stock/presentation/article_detail_page.h"
#include "features/stock/presentation/article_form_page.h"
#include "features/stock/presentation/article_list_page.h"
#include "features/stock/presentation/magasin_form_page.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/presentation/mouvement_form_page.h"
#include "features/stock/stock_paths.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/import_report_dialog.h"
#include "shared/components/list_content.h"
#include "support/app_walkthrough.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QToolButton>

namespace {

// Adds the steps that the store page and the article page share: a template and import round, and
// a CSV export. A failed ASSERT inside them returns from the helper, not from the test.
class StockWalkthroughTest : public AppWalkthrough {
  protected:
    // The first entry of a drop-down that names something (not its "choose…" line).
    static QString firstNamed(QComboBox* box) {
        // Tells the entries apart by their data: one whose data is missing or null is passed over.
        // It gives the entry's text, which is what `Walk::choose` takes, or an empty string when
        // nothing matches, so it also serves as the condition of a wait.
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).isValid() && !box->itemData(i).isNull()) {
                return box->itemText(i);
            }
        }
        return {};
    }

    // The template saved, then a picked file imported and its report closed.
    void templateAndImport(QAbstractButton* templateButton, const QString& templateName,
                           QAbstractButton* importButton, const QString& importPath,
                           const QString& fileName, const QByteArray& csv) {
        // The save runs on after the click, so the file is waited for by its exact name; a
        // template has a fixed one, unlike an export.
        Walk::click(templateButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return desktop().wasSaved([&](const QString& n) { return n == templateName; }); },
            5000))
            << templateName.toStdString();

        // Queued before the click, because the import button asks the picker for a file straight
        // away and there is no user to answer it.
        desktop().picker->next = QueuedFilePicker::file(fileName, csv);
        Walk::click(importButton);
        ASSERT_TRUE(waitSent("POST", importPath));
        // One part in the form data: the file is sent and nothing beside it.
        EXPECT_EQ(server().requestsTo("POST", importPath).last().parts.size(), 1);
        auto* report = Walk::waitShown<ImportReportDialog>();
        ASSERT_NE(report, nullptr);
        Walk::click(report->closeButton());
        // Waits until no report is found within 50 ms, so that the dialog is gone before the next
        // step clicks on the page below it.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !Walk::waitShown<ImportReportDialog>(50); }, 5000));
    }

    void exportCsv(ExportMenuButton* button, const QString& path, const QString& base) {
        // Chooses CSV from the button's menu, then checks both ends: the format asked from the
        // server and the file saved on the desktop.
        Walk::chooseFromMenu(button, QStringLiteral("csv"));
        ASSERT_TRUE(waitSent("GET", path));
        EXPECT_EQ(server().requestsTo("GET", path).last().queryValue(QStringLiteral("format")),
                  QStringLiteral("csv"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return desktop().wasSaved([&](const QString& n) {
                    // Only the two ends of the name are fixed, as in `magasins_….csv`; what stands
                    // between them is left open.
                    return n.startsWith(base + QLatin1Char('_')) &&
                           n.endsWith(QStringLiteral(".csv"));
                });
            },
            5000))
            << base.toStdString();
    }
};

// Takes one store through its life, created, renamed and deleted, then runs the template, import
// and export. The steps depend on each other: the id found after the creation gives the address of
// the edit and the deletion.
TEST_F(StockWalkthroughTest, AnAdministratorManagesStoresThroughTheStockPages) {
    start();
    auto* list = go<MagasinListPage>(QStringLiteral("/stock"));
    ASSERT_NE(list, nullptr);
    // The page is there before its rows, so the test waits for the first load before it clicks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // A new store.
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/stock/magasins/nouveau")));
    auto* form = shown<MagasinFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->libelleEdit(), QStringLiteral("Magasin de la marche"));
    Walk::type(form->adresseEdit(), QStringLiteral("Rue 12, Daloa"));
    Walk::click(form->submitButton());
    // Waits for the request itself, then reads its body, so the check covers what was sent and not
    // just what the form displayed.
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/stock/magasins"), 1, 15000));
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/stock/magasins"))
                  .last()
                  .json[QStringLiteral("libelle")]
                  .toString(),
              QStringLiteral("Magasin de la marche"));
    ASSERT_TRUE(reached(QStringLiteral("/stock"), 15000));

    // Its edit, from its row's pencil.
    list = shown<MagasinListPage>();
    ASSERT_NE(list, nullptr);
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Searched by name, because the server gives the id and the test does not know it yet.
            // It is polled since the list may still be loading after the return.
            row = Walk::rowOf<StockMagasin>(list->model(), [](const StockMagasin& m) {
                return m.libelle == QStringLiteral("Magasin de la marche");
            });
            return row >= 0;
        },
        5000));
    // A store without an id becomes 0 and stops the test on the next line, before an address is
    // built from it.
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    ASSERT_GT(id, 0);
    // Acts through the table's row button, the way a user would, so the row must be the one just
    // found in the model.
    Walk::clickRowAction(list->content()->table(), row, QStringLiteral("Modifier"));
    ASSERT_TRUE(reached(QStringLiteral("/stock/magasins/%1/modifier").arg(id)));
    form = shown<MagasinFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    Walk::type(form->libelleEdit(), QStringLiteral("Magasin central de la marche"));
    Walk::click(form->submitButton());
    // Used for both the update and the deletion, which differ only in their method.
    const QString path = QStringLiteral("/stock/magasins/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path, 1, 15000));
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("libelle")].toString(),
              QStringLiteral("Magasin central de la marche"));
    ASSERT_TRUE(reached(QStringLiteral("/stock"), 15000));

    // Its deletion, the question answered yes.
    list = shown<MagasinListPage>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Searched by id this time, as the name has changed. The row is looked up afresh
            // because the reloaded list may place the store elsewhere.
            row = Walk::rowOf<StockMagasin>(list->model(),
                                            [&](const StockMagasin& m) { return m.id == id; });
            return row >= 0;
        },
        5000));
    Walk::clickRowAction(list->content()->table(), row, QStringLiteral("Supprimer"));
    ASSERT_TRUE(waitSent("DELETE", path, 1, 15000));
    // Exactly one question in the whole test: the deletion asked, and neither saving nor editing
    // did.
    ASSERT_EQ(desktop().questions.size(), 1);

    // The template, the import and the export.
    templateAndImport(list->templateButton(), QStringLiteral("modele-import-magasins.xlsx"),
                      list->importButton(), QStringLiteral("/stock/magasins/import"),
                      QStringLiteral("magasins.csv"), "libelle;adresse\nMagasin importé;Man\n");
    exportCsv(list->exportButton(), QStringLiteral("/stock/magasins/export"),
              QStringLiteral("magasins"));
}

// Creates an article, opens and renames it, records a movement and deletes it, going from page to
// page as a user does. The id read from the list ties the later addresses and request bodies to
// that one article.
TEST_F(StockWalkthroughTest, AnAdministratorManagesArticlesAndRecordsAMovement) {
    start();
    auto* list = go<ArticleListPage>(QStringLiteral("/stock/articles"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // A new article, in one of the stores.
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/stock/articles/nouveau")));
    auto* form = shown<ArticleFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->edit(QStringLiteral("libelle")), QStringLiteral("Toner de la marche"));
    Walk::type(form->edit(QStringLiteral("quantite_actuelle")), QStringLiteral("12"));
    // The stores arrive after the form opens; until then no entry carries data and the text is
    // empty, which keeps the wait going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !firstNamed(form->magasinChoice()).isEmpty(); }));
    Walk::choose(form->magasinChoice(), firstNamed(form->magasinChoice()));
    Walk::click(form->submitButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/stock/articles"), 1, 15000));
    const QJsonObject created =
        server().requestsTo("POST", QStringLiteral("/stock/articles")).last().json.toObject();
    EXPECT_EQ(created.value(QStringLiteral("libelle")).toString(),
              QStringLiteral("Toner de la marche"));
    // Only the presence of the store is checked, since the test picks whichever comes first and
    // does not know its id.
    EXPECT_TRUE(created.contains(QStringLiteral("magasin_id")));
    ASSERT_TRUE(reached(QStringLiteral("/stock/articles"), 15000));

    // Its detail, from its row (searched by its name).
    list = shown<ArticleListPage>();
    ASSERT_NE(list, nullptr);
    // Narrows the list to a word of the new name, so the article need not be on the first page to
    // be found.
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("marche"));
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The search word is only part of the name, so the row is matched on the full one. The
            // wait also covers the delay of the search bar and the load that follows.
            row = Walk::rowOf<StockArticle>(list->model(), [](const StockArticle& a) {
                return a.libelle == QStringLiteral("Toner de la marche");
            });
            return row >= 0;
        },
        5000));
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    ASSERT_GT(id, 0);
    Walk::openRow(list->content()->table(), row);
    const QString location = QStringLiteral("/stock/articles/%1").arg(id);
    ASSERT_TRUE(reached(location));
    auto* detail = shown<ArticleDetailPage>();
    ASSERT_NE(detail, nullptr);
    // The edit button is null until the article has loaded, so its existence marks the page as
    // ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->editButton() != nullptr; }, 5000));

    // Its edit: a sharper name.
    Walk::click(detail->editButton());
    ASSERT_TRUE(reached(location + QStringLiteral("/modifier")));
    form = shown<ArticleFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    Walk::type(form->edit(QStringLiteral("libelle")), QStringLiteral("Toner noir de la marche"));
    Walk::click(form->submitButton());
    const QString path = QStringLiteral("/stock/articles/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path, 1, 15000));
    // The body holds exactly the new name, which also shows that typing replaced the field's old
    // text instead of adding to it.
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("libelle")].toString(),
              QStringLiteral("Toner noir de la marche"));
    // Saving an edit leads back to the article's own page, whereas saving a new article led to the
    // list.
    ASSERT_TRUE(reached(location, 15000));

    // A movement of it: the default type, a quantity.
    detail = shown<ArticleDetailPage>();
    ASSERT_NE(detail, nullptr);
    Walk::click(detail->mouvementButton());
    ASSERT_TRUE(reached(location + QStringLiteral("/mouvement")));
    auto* movement = shown<MouvementFormPage>();
    ASSERT_NE(movement, nullptr);
    // The form already knows its article from the address, so the test fills in a quantity and
    // nothing else.
    EXPECT_EQ(movement->articleId(), id);
    Walk::type(movement->quantiteEdit(), QStringLiteral("3"));
    Walk::click(movement->submitButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/stock/mouvements"), 1, 15000));
    const QJsonObject moved =
        server().requestsTo("POST", QStringLiteral("/stock/mouvements")).last().json.toObject();
    EXPECT_EQ(moved.value(QStringLiteral("article_id")).toInt(), id);
    // Asks only that the form's address has been left after the save, not where the application
    // goes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return router().currentLocation() != location + QStringLiteral("/mouvement"); },
        15000));

    // Its deletion from the list, the question answered yes.
    list = go<ArticleListPage>(QStringLiteral("/stock/articles"));
    ASSERT_NE(list, nullptr);
    // These words occur in the new name but not in "Toner de la marche", so the article turns up
    // only if the edit has taken effect.
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("noir de la"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row = Walk::rowOf<StockArticle>(list->model(),
                                            [&](const StockArticle& a) { return a.id == id; });
            return row >= 0;
        },
        5000));
    Walk::clickRowAction(list->content()->table(), row, QStringLiteral("Supprimer"));
    ASSERT_TRUE(waitSent("DELETE", path, 1, 15000));
    // One question for the whole journey, the one before the deletion; the movement was recorded
    // without asking.
    ASSERT_EQ(desktop().questions.size(), 1);

    // The template, the import and the export.
    templateAndImport(list->templateButton(), QStringLiteral("modele-import-articles.xlsx"),
                      list->importButton(), QStringLiteral("/stock/articles/import"),
                      QStringLiteral("articles.csv"),
                      "libelle;reference;quantite_actuelle\nCâble importé;CAB-1;4\n");
    exportCsv(list->exportButton(), QStringLiteral("/stock/articles/export"),
              QStringLiteral("articles"));
}

}  // namespace
