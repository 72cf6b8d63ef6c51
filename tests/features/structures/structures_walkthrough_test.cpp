// The structures referential as an administrator uses it in the whole application: the page the
// route builds, each action once against the seeded fake server.
#include "features/structures/presentation/structure_form_dialog.h"
#include "features/structures/presentation/structure_list_page.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/import_report_dialog.h"
#include "shared/components/list_content.h"
#include "shared/kit/file_import.h"
#include "support/app_walkthrough.h"

#include <QPushButton>

namespace {

class StructuresWalkthroughTest : public AppWalkthrough {
  protected:
    // Searches the list for `text` and answers the row of the structure of that code.
    int findRow(StructureListPage* page, const QString& text, const QString& code) {
        // The row is looked for by polling, because the list changes only after the search has
        // been sent and answered. The match is on the code, since the searched text may fit
        // several structures. After 5 seconds the answer is -1 and the test is marked as failed
        // but goes on, so a caller has to check the row before using it as an index.
        Walk::type(page->filterBar()->searchBar()->field(), text);
        int row = -1;
        // EXPECT and not ASSERT: the fatal form returns without a value, which doesn't compile in
        // a function that answers an int.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                row = Walk::rowOf<Structure>(page->model(),
                                             [&](const Structure& s) { return s.code == code; });
                return row >= 0;
            },
            5000))
            << code.toStdString();
        return row;
    }
};

// One long test because the steps build on each other: the structure created first is the one
// edited and then archived, and the import starts from the list those steps leave.
TEST_F(StructuresWalkthroughTest, AnAdministratorCreatesEditsArchivesImportsAndExports) {
    start();
    auto* page = go<StructureListPage>(QStringLiteral("/parametres/structures"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->model()->items().empty(); }, 5000));

    // Create: the form dialog over the page.
    Walk::click(page->createButton());
    auto* form = Walk::waitShown<StructureFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->edit(QStringLiteral("code")), QStringLiteral("LYC-WALK"));
    Walk::type(form->edit(QStringLiteral("libelle")), QStringLiteral("Lycée de la marche"));
    Walk::type(form->edit(QStringLiteral("ville")), QStringLiteral("Daloa"));
    Walk::click(form->saveButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/structures")));
    // The request having been sent doesn't mean the form has closed. Each try looks for a form for
    // 50 ms, and the wait ends once a try finds none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Walk::waitShown<StructureFormDialog>(50); }, 5000));
    const QJsonObject created =
        server().requestsTo("POST", QStringLiteral("/structures")).last().json.toObject();
    EXPECT_EQ(created.value(QStringLiteral("code")).toString(), QStringLiteral("LYC-WALK"));
    EXPECT_EQ(created.value(QStringLiteral("libelle")).toString(),
              QStringLiteral("Lycée de la marche"));

    // Edit: the row's pencil, a new name.
    int row = findRow(page, QStringLiteral("marche"), QStringLiteral("LYC-WALK"));
    ASSERT_GE(row, 0);
    // The id comes from the row, as the server gave it. A missing one becomes 0, which the next
    // line turns into a clear failure.
    const int id = page->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    ASSERT_GT(id, 0);
    Walk::clickRowAction(page->content()->table(), row, QStringLiteral("Modifier"));
    form = Walk::waitShown<StructureFormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->edit(QStringLiteral("libelle"))->text(), QStringLiteral("Lycée de la marche"));
    // Typing takes the place of the name already there: the body checked below holds exactly the
    // new name.
    Walk::type(form->edit(QStringLiteral("libelle")), QStringLiteral("Lycée moderne de la marche"));
    Walk::click(form->saveButton());
    const QString path = QStringLiteral("/structures/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path));
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("libelle")].toString(),
              QStringLiteral("Lycée moderne de la marche"));
    // Waits for the row itself to carry the new name, since the PUT is seen before the list has
    // been brought up to date. The row is found by its id, the one value the edit leaves alone.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int r = Walk::rowOf<Structure>(page->model(),
                                                 [&](const Structure& s) { return s.id == id; });
            return r >= 0 && page->model()->items()[static_cast<std::size_t>(r)].libelle ==
                                 QStringLiteral("Lycée moderne de la marche");
        },
        5000));

    // Archive: the row's bin, the question answered yes.
    row = Walk::rowOf<Structure>(page->model(), [&](const Structure& s) { return s.id == id; });
    Walk::clickRowAction(page->content()->table(), row, QStringLiteral("Supprimer"));
    ASSERT_TRUE(waitSent("DELETE", path));
    // The question was put to the test desktop, which keeps what it was asked. Exactly one must
    // have come up so far, so creating and editing ask nothing.
    ASSERT_EQ(desktop().questions.size(), 1);
    EXPECT_TRUE(desktop().questions[0].text.contains(QStringLiteral("Lycée moderne de la marche")));

    // The template, saved under its fixed name.
    Walk::click(page->templateButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return desktop().wasSaved(
                [](const QString& n) { return n == StructureListPage::kTemplateName; });
        },
        5000));

    // Import: the file picked goes up, the report is shown and closed, the list reloads.
    const QByteArray csv = "code;libelle;type;ville\nLYC-IMP;Lycée importé;etablissement;Man\n";
    // The file is queued before the click, because the click is what makes the page ask the picker
    // for one.
    desktop().picker->next = QueuedFilePicker::file(QStringLiteral("structures.csv"), csv);
    Walk::click(page->importButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/structures/import")));
    EXPECT_EQ(desktop().picker->requests.size(), 1);
    // The bytes are compared whole, so the file has to go up as picked, with its accents and line
    // ends untouched.
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/structures/import"))
                  .last()
                  .part(QStringLiteral("fichier"))
                  ->bytes,
              csv);
    auto* report = Walk::waitShown<ImportReportDialog>();
    ASSERT_NE(report, nullptr);
    // The report has to be closed before the wait that follows: the page's importer must then stop
    // being busy.
    Walk::click(report->closeButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->importer()->isBusy(); }, 5000));
    // A new search takes the place of "marche", which would have kept the imported row out of the
    // list.
    row = findRow(page, QStringLiteral("importé"), QStringLiteral("LYC-IMP"));
    EXPECT_GE(row, 0);

    // Export: the menu's CSV entry, saved under the day's name.
    Walk::chooseFromMenu(page->exportButton(), QStringLiteral("csv"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Only the start and the end of the name are checked, as the middle changes with the
            // day.
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("structures_")) &&
                       n.endsWith(QStringLiteral(".csv"));
            });
        },
        5000));
    EXPECT_EQ(server()
                  .requestsTo("GET", QStringLiteral("/structures/export"))
                  .last()
                  .queryValue(QStringLiteral("format")),
              QStringLiteral("csv"));
}

}  // namespace
