// The services referential as an administrator uses it in the whole application: the page the
// route builds, each action once against the seeded fake server.
#include "features/services/presentation/service_form_dialog.h"
#include "features/services/presentation/service_list_page.h"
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

// Adds the list search to the application walkthrough. findService leaves its text in the search
// bar, so the steps after it work on the filtered list.
class ServicesWalkthroughTest : public AppWalkthrough {
  protected:
    // Searches the list for `text` and answers the row of the service of that code.
    int findService(ServiceListPage* page, const QString& text, const QString& code) {
        Walk::type(page->filterBar()->searchBar()->field(), text);
        // Looked up afresh at each poll, since the rows change when the search answer arrives. It
        // stays -1 when the code has not appeared after 5 seconds; that failure does not stop the
        // test, so the caller must check the row before using it.
        int row = -1;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                row = Walk::rowOf<Service>(page->model(),
                                           [&](const Service& s) { return s.code == code; });
                return row >= 0;
            },
            5000))
            << code.toStdString();
        return row;
    }
};

// The steps depend on each other: the service created first is the one edited and then deleted,
// and its id ties them together.
TEST_F(ServicesWalkthroughTest, AnAdministratorCreatesEditsDeletesImportsAndExports) {
    start();
    auto* page = go<ServiceListPage>(QStringLiteral("/parametres/services"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->model()->items().empty(); }, 5000));

    // Create.
    Walk::click(page->createButton());
    auto* form = Walk::waitShown<ServiceFormDialog>();
    ASSERT_NE(form, nullptr);
    // The form can be shown before its fields accept input, so typing waits for the code field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->codeEdit()->isEnabled(); }, 5000));
    Walk::type(form->codeEdit(), QStringLiteral("SRV-WALK"));
    Walk::type(form->libelleEdit(), QStringLiteral("Service de la marche"));
    Walk::type(form->managerEdit(), QStringLiteral("Kouassi Marc"));
    Walk::click(form->saveButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/services")));
    const QJsonObject created =
        server().requestsTo("POST", QStringLiteral("/services")).last().json.toObject();
    EXPECT_EQ(created.value(QStringLiteral("code")).toString(), QStringLiteral("SRV-WALK"));
    EXPECT_EQ(created.value(QStringLiteral("libelle")).toString(),
              QStringLiteral("Service de la marche"));

    // Edit: the row's pencil, a new name.
    int row = findService(page, QStringLiteral("marche"), QStringLiteral("SRV-WALK"));
    ASSERT_GE(row, 0);
    // A row without an id gives 0, which the next check rejects. From here on the service is
    // followed by its id, because the edit changes its name and a reload may move its row.
    const int id = page->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    ASSERT_GT(id, 0);
    // The create form must be gone first, otherwise the next waitShown could return it instead of
    // the edit form. A wait of 50 ms that finds no form gives null, which ends the poll.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Walk::waitShown<ServiceFormDialog>(50); }, 5000));
    Walk::clickRowAction(page->content()->table(), row, QStringLiteral("Modifier"));
    form = Walk::waitShown<ServiceFormDialog>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->libelleEdit()->isEnabled(); }, 5000));
    EXPECT_TRUE(form->isEditing());
    Walk::type(form->libelleEdit(), QStringLiteral("Service central de la marche"));
    Walk::click(form->saveButton());
    const QString path = QStringLiteral("/services/%1").arg(id);
    ASSERT_TRUE(waitSent("PUT", path));
    EXPECT_EQ(server().requestsTo("PUT", path).last().json[QStringLiteral("libelle")].toString(),
              QStringLiteral("Service central de la marche"));
    // The PUT being sent does not mean the list is up to date, so the new name is awaited in the
    // model. The row can be missing during a reload, hence the r >= 0 test before indexing.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int r =
                Walk::rowOf<Service>(page->model(), [&](const Service& s) { return s.id == id; });
            return r >= 0 && page->model()->items()[static_cast<std::size_t>(r)].libelle ==
                                 QStringLiteral("Service central de la marche");
        },
        5000));

    // Delete: the row's bin, the question answered yes.
    row = Walk::rowOf<Service>(page->model(), [&](const Service& s) { return s.id == id; });
    Walk::clickRowAction(page->content()->table(), row, QStringLiteral("Supprimer"));
    ASSERT_TRUE(waitSent("DELETE", path));
    ASSERT_EQ(desktop().questions.size(), 1);
    // The question has to name the service as it was renamed, not as it was created.
    EXPECT_TRUE(
        desktop().questions[0].text.contains(QStringLiteral("Service central de la marche")));
    // Checked in the fake server's own table, so a row merely hidden from the list would not pass.
    EXPECT_FALSE(world().table(QStringLiteral("services")).find(id).has_value());

    // The template, saved under its fixed name.
    Walk::click(page->templateButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return desktop().wasSaved(
                [](const QString& n) { return n == ServiceListPage::kTemplateName; });
        },
        5000));

    // Import: the file goes up as picked, the report is shown and closed.
    const QByteArray csv = "code;libelle;responsable_nom\nSRV-IMP;Service importé;Yao Ange\n";
    // The file has to be queued before the click, because the picker hands it over as soon as the
    // import asks for one.
    desktop().picker->next = QueuedFilePicker::file(QStringLiteral("services.csv"), csv);
    Walk::click(page->importButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/services/import")));
    // The uploaded bytes are compared with the picked ones, accent and line ends included, so any
    // re-encoding on the way would show.
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/services/import"))
                  .last()
                  .part(QStringLiteral("fichier"))
                  ->bytes,
              csv);
    auto* report = Walk::waitShown<ImportReportDialog>();
    ASSERT_NE(report, nullptr);
    Walk::click(report->closeButton());
    // The importer must be idle again before the list is searched for the new service.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->importer()->isBusy(); }, 5000));
    // The search goes by name and the row is matched by code; -1 would mean the import never
    // reached the list.
    EXPECT_GE(findService(page, QStringLiteral("importé"), QStringLiteral("SRV-IMP")), 0);

    // Export: the menu's PDF entry, saved under the day's name.
    Walk::chooseFromMenu(page->exportButton(), QStringLiteral("pdf"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Only the start and the end of the name are checked, so the test passes on any day.
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("services_")) &&
                       n.endsWith(QStringLiteral(".pdf"));
            });
        },
        5000));
}

}  // namespace
