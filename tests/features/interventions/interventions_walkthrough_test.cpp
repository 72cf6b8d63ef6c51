// The intervention pages as an administrator uses them in the whole application: the pages the
// routes build, each action once against the seeded fake server.
#include "features/interventions/presentation/intervention_detail_page.h"
#include "features/interventions/presentation/intervention_form_page.h"
#include "features/interventions/presentation/intervention_list_page.h"
#include "features/interventions/presentation/widgets/intervention_picker_field.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/detail_frame.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "support/app_walkthrough.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

class InterventionsWalkthroughTest : public AppWalkthrough {};

// The steps share one running application and one seeded world, so their order counts: the edit
// and the deletion work on the intervention planned first, and the export runs once it is gone.
TEST_F(InterventionsWalkthroughTest, AnAdministratorPlansEditsDeletesAndExports) {
    start();
    auto* list = go<InterventionListPage>(QStringLiteral("/interventions"));
    ASSERT_NE(list, nullptr);
    // The rows arrive after the page is shown, so the test waits for the seeded ones before it
    // touches the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // Plan one: a description, the day picked in the calendar (today, as it opens).
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/interventions/nouveau")));
    auto* form = shown<InterventionFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->descriptionEdit(), QStringLiteral("Visite de la marche"));
    Walk::click(form->dateField());
    // The calendar is created and shown after the click, so the condition tests the pointer before
    // it asks for visibility.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->dateField()->picker() && form->dateField()->picker()->isVisible(); }));
    auto* buttons = form->dateField()->picker()->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // Ok without choosing a day keeps the one the calendar opened on; the date field is empty
    // until then.
    Walk::click(buttons->button(QDialogButtonBox::Ok));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->dateField()->date().has_value(); }));
    Walk::click(form->submitButton());
    // The request is awaited before its body is read: last() on an empty list of requests would be
    // undefined.
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/interventions"), 1, 15000));
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/interventions"))
                  .last()
                  .json[QStringLiteral("description")]
                  .toString(),
              QStringLiteral("Visite de la marche"));
    ASSERT_TRUE(reached(QStringLiteral("/interventions"), 15000));

    // Its detail, from its row (searched by its description).
    list = shown<InterventionListPage>();
    ASSERT_NE(list, nullptr);
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("marche"));
    int row = -1;
    // The search narrows the rows after a delay, and the new intervention may come with a later
    // load. The row is therefore looked up anew at each poll, and the index kept is the one from
    // the poll that succeeded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            row = Walk::rowOf<Intervention>(list->model(), [](const Intervention& i) {
                return i.description == QStringLiteral("Visite de la marche");
            });
            return row >= 0;
        },
        5000));
    // The server chose the id, so it is read from the row. It makes up the address that the
    // detail, the PUT and the DELETE are checked against below.
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    Walk::openRow(list->content()->table(), row);
    const QString location = QStringLiteral("/interventions/%1").arg(id);
    ASSERT_TRUE(reached(location));
    auto* detail = shown<InterventionDetailPage>();
    ASSERT_NE(detail, nullptr);
    // The page is shown before its data is there, and its buttons are used once the frame has gone
    // over to its content.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->frame()->body() == DetailFrame::Body::content; }, 5000));

    // Its edit: a new description.
    Walk::click(detail->button(QStringLiteral("edit")));
    // The edit form has the detail's address with a suffix, and it is the same page class as for
    // planning. isEditing() tells the two uses apart.
    ASSERT_TRUE(reached(location + QStringLiteral("/modifier")));
    form = shown<InterventionFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    Walk::type(form->descriptionEdit(), QStringLiteral("Visite de la marche, second passage"));
    Walk::click(form->submitButton());
    ASSERT_TRUE(waitSent("PUT", location, 1, 15000));
    EXPECT_EQ(
        server().requestsTo("PUT", location).last().json[QStringLiteral("description")].toString(),
        QStringLiteral("Visite de la marche, second passage"));
    // Saving an edit leads back to the detail, whereas saving a new intervention led to the list.
    ASSERT_TRUE(reached(location, 15000));

    // Its deletion, the question answered yes.
    detail = shown<InterventionDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return detail->frame()->body() == DetailFrame::Body::content; }, 5000));
    Walk::click(detail->button(QStringLiteral("delete")));
    ASSERT_TRUE(waitSent("DELETE", location, 1, 15000));
    // Exactly one question was asked in the whole walk: neither planning nor editing asks for
    // confirmation.
    ASSERT_EQ(desktop().questions.size(), 1);
    // The table of the fake server is checked as well as the request, which shows that the row is
    // really gone.
    EXPECT_FALSE(world().table(QStringLiteral("interventions")).find(id).has_value());
    ASSERT_TRUE(reached(QStringLiteral("/interventions"), 15000));

    // The export, from the list's menu.
    list = shown<InterventionListPage>();
    ASSERT_NE(list, nullptr);
    Walk::chooseFromMenu(list->exportButton(), QStringLiteral("csv"));
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/interventions/export")));
    // The request going out does not mean the file is written, so the save is awaited separately.
    // The name is matched by its start and its ending, which leaves the middle free.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("interventions")) &&
                       n.endsWith(QStringLiteral(".csv"));
            });
        },
        5000));
}

}  // namespace
