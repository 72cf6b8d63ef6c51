// The equipment pages as an administrator uses them in the whole application: the pages the
// routes build, each action once against the seeded fake server.
#include "features/equipments/presentation/equipment_detail_page.h"
#include "features/equipments/presentation/equipment_form_page.h"
#include "features/equipments/presentation/equipment_list_page.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/detail_frame.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/import_menu_button.h"
#include "shared/components/list_content.h"
#include "shared/kit/file_import.h"
#include "support/app_walkthrough.h"

#include <QPushButton>

namespace {

class EquipmentsWalkthroughTest : public AppWalkthrough {
  protected:
    // Hands back the form once its choices are loaded, or null when no form is shown, which
    // callers check with ASSERT_NE. The choices arrive after the page does, so filling them in at
    // once would find them empty.
    EquipmentFormPage* openedForm() {
        auto* form = shown<EquipmentFormPage>();
        if (form) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    // The bounds match the entries the test picks: itemText(1) of the category
                    // needs two entries, itemText(0) of the service needs one.
                    return form->choice(QStringLiteral("categorie_id"))->count() > 1 &&
                           form->choice(QStringLiteral("service_id"))->count() > 0;
                },
                5000));
        }
        return form;
    }
};

// One long scenario in which the steps build on each other: the record created first is the one
// found, edited and deleted, so an early failure ends the walk.
TEST_F(EquipmentsWalkthroughTest, AnAdministratorCreatesEditsDeletesImportsAndExports) {
    start();
    auto* list = go<EquipmentListPage>(QStringLiteral("/equipements"));
    ASSERT_NE(list, nullptr);
    // Waits for the first page of rows, so that the walk starts from a loaded list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // Create: the form page, its required fields, the save.
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/equipements/nouveau")));
    EquipmentFormPage* form = openedForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->edit(QStringLiteral("marque")), QStringLiteral("Marcheur"));
    Walk::type(form->edit(QStringLiteral("modele")), QStringLiteral("Pas 1"));
    // Takes the text from the choice itself, so the test does not depend on the names in the seed
    // data.
    Walk::choose(form->choice(QStringLiteral("categorie_id")),
                 form->choice(QStringLiteral("categorie_id"))->itemText(1));
    // A fatal assertion inside a helper only returns from that helper. Without this check the test
    // would go on with a half-filled form.
    ASSERT_FALSE(HasFatalFailure());
    Walk::choose(form->choice(QStringLiteral("service_id")),
                 form->choice(QStringLiteral("service_id"))->itemText(0));
    ASSERT_FALSE(HasFatalFailure());
    Walk::click(form->submitButton());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/equipements"), 1, 15000));
    // Reads the body the server received, which shows that the typed values left the form and not
    // merely that a request was made.
    const QJsonObject created =
        server().requestsTo("POST", QStringLiteral("/equipements")).last().json.toObject();
    EXPECT_EQ(created.value(QStringLiteral("marque")).toString(), QStringLiteral("Marcheur"));
    EXPECT_EQ(created.value(QStringLiteral("modele")).toString(), QStringLiteral("Pas 1"));
    ASSERT_TRUE(reached(QStringLiteral("/equipements"), 15000));

    // Its detail, from its row (searched by its brand).
    list = shown<EquipmentListPage>();
    ASSERT_NE(list, nullptr);
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("Marcheur"));
    // Set by the predicate on each poll, so after the wait it holds the row that was found. The
    // search refreshes the list after a delay, hence the wait.
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row = Walk::rowOf<Equipment>(list->model(), [](const Equipment& e) {
                return e.marque == QStringLiteral("Marcheur");
            });
            return row >= 0;
        },
        5000));
    // A record without an id would give 0 and so a detail location that does not match the opened
    // row.
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    Walk::openRow(list->content()->table(), row);
    const QString detailLocation = QStringLiteral("/equipements/%1").arg(id);
    ASSERT_TRUE(reached(detailLocation));
    auto* detail = shown<EquipmentDetailPage>();
    ASSERT_NE(detail, nullptr);
    // The sheet and its buttons are used next, so the frame must have moved on to its content.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->screen()->frame()->body() == DetailFrame::Body::content; }, 5000));

    // Its edit: a new model.
    Walk::click(detail->screen()->sheet()->button(QStringLiteral("editEquipment")));
    ASSERT_TRUE(reached(detailLocation + QStringLiteral("/modifier")));
    form = openedForm();
    ASSERT_NE(form, nullptr);
    // The same page class serves both routes; isEditing() tells them apart, and the model field
    // must already hold the value saved at creation.
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(form->edit(QStringLiteral("modele"))->text(), QStringLiteral("Pas 1"));
    Walk::type(form->edit(QStringLiteral("modele")), QStringLiteral("Pas 2"));
    Walk::click(form->submitButton());
    // The update goes to the record's own location, and the walk then returns to its detail, not
    // to the list.
    ASSERT_TRUE(waitSent("PUT", detailLocation, 1, 15000));
    EXPECT_EQ(
        server().requestsTo("PUT", detailLocation).last().json[QStringLiteral("modele")].toString(),
        QStringLiteral("Pas 2"));
    ASSERT_TRUE(reached(detailLocation, 15000));

    // Its deletion, the question answered yes.
    detail = shown<EquipmentDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->screen()->frame()->body() == DetailFrame::Body::content; }, 5000));
    Walk::click(detail->screen()->sheet()->button(QStringLiteral("deleteEquipment")));
    ASSERT_TRUE(waitSent("DELETE", detailLocation, 1, 15000));
    // Exactly one question has been asked in the walk so far, which also shows that creating and
    // editing asked none.
    ASSERT_EQ(desktop().questions.size(), 1);
    // Looks in the fake server's own table, so the deletion is proved by its effect as well as by
    // the request.
    EXPECT_FALSE(world().table(QStringLiteral("equipements")).find(id).has_value());
    ASSERT_TRUE(reached(QStringLiteral("/equipements"), 15000));

    // Import from the list's menu: the file goes up as picked, the outcome is said.
    list = shown<EquipmentListPage>();
    ASSERT_NE(list, nullptr);
    const QByteArray csv = "marque;modele;etat\nImporteur;Lot 7;bon\n";
    // Queued before the menu is used, because the picker is asked for its file as soon as the
    // import action runs. One header and one data row explain the "1" in the notice below.
    desktop().picker->next = QueuedFilePicker::file(QStringLiteral("parc.csv"), csv);
    Walk::chooseFromMenu(list->importMenuButton(),
                         list->importMenuButton()->importAction()->text());
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/equipements/import")));
    // Compares the uploaded part byte for byte, so any re-encoding or change of line ends on the
    // way would fail here.
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/equipements/import"))
                  .last()
                  .part(QStringLiteral("fichier"))
                  ->bytes,
              csv);
    EXPECT_TRUE(Walk::noticeShown(QStringLiteral("1 équipement(s) importé(s)")));

    // The template from the same menu, then an export from the export menu.
    Walk::chooseFromMenu(list->importMenuButton(),
                         list->importMenuButton()->templateAction()->text());
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/equipements/template")));
    // The template is the first file saved in the walk. The export saves another, so it is looked
    // for by name and not by count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop().saved.size() == 1; }, 5000));
    Walk::chooseFromMenu(list->exportButton(), QStringLiteral("csv"));
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/equipements/export")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Only the start and the ending are fixed; whatever stands between them in the file
            // name is left open.
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("equipements")) &&
                       n.endsWith(QStringLiteral(".csv"));
            });
        },
        5000));
}

}  // namespace
