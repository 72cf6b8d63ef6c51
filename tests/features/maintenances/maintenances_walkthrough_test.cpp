// The maintenance pages as an administrator uses them in the whole application: the pages the
// routes build, each action once against the seeded fake server, the receipt saved, opened and
// printed through the seams the module reads.
#include "features/maintenances/maintenances_providers.h"
#include "features/maintenances/presentation/maintenance_detail_page.h"
#include "features/maintenances/presentation/maintenance_form_page.h"
#include "features/maintenances/presentation/maintenance_list_page.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/detail_frame.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "support/app_walkthrough.h"

#include <QJsonDocument>
#include <QPushButton>

namespace {

// A free coroutine taking its arguments by value: they live in the coroutine's own frame, so the
// list stays alive as long as the task does. It reports success without opening a printer.
QCoro::Task<MaintenanceReceiptPrinter::Outcome> printOnWalkPrinter(
    std::shared_ptr<QList<QByteArray>> printed, QByteArray pdf) {
    printed->append(pdf);
    co_return MaintenanceReceiptPrinter::Outcome::printed;
}

class MaintenancesWalkthroughTest : public AppWalkthrough {
  protected:
    void beforeStart(ProviderContainer& container) override {
        // The lambda captures this copy of the pointer and not the fixture, so the container may
        // keep the override without depending on the fixture's lifetime.
        const std::shared_ptr<QList<QByteArray>> printed = printed_;
        container.overrideWithValue(
            maintenanceReceiptPrintProvider,
            std::make_shared<MaintenanceReceiptPrint>([printed](QWidget*, QByteArray pdf) {
                return printOnWalkPrinter(printed, std::move(pdf));
            }));
    }

    MaintenanceDetailPage* shownDetail() {
        auto* detail = shown<MaintenanceDetailPage>();
        if (detail) {
            // A page appears before its job has loaded, so tests wait for the content before
            // touching its buttons. A timeout is recorded as a failure but the page is still
            // returned; null means that no detail page is shown.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return detail->frame()->body() == DetailFrame::Body::content; }, 5000));
        }
        return detail;
    }

    std::shared_ptr<QList<QByteArray>> printed_ = std::make_shared<QList<QByteArray>>();
};

TEST_F(MaintenancesWalkthroughTest, AnAdministratorRegistersEditsPrintsDeletesAndExports) {
    start();
    auto* list = go<MaintenanceListPage>(QStringLiteral("/maintenances"));
    ASSERT_NE(list, nullptr);
    // The seeded jobs must have arrived before the walk starts, otherwise the list would still be
    // loading when the button is clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->model()->items().empty(); }, 5000));

    // Register a job: who left it, what is wrong.
    Walk::click(list->createButton());
    ASSERT_TRUE(reached(QStringLiteral("/maintenances/nouveau")));
    auto* form = shown<MaintenanceFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isEditing());
    Walk::type(form->nameEdit(), QStringLiteral("Marcheur Awa"));
    Walk::type(form->descriptionEdit(), QStringLiteral("L'écran reste noir"));
    Walk::click(form->saveButton());
    // Waits for the request itself, so the body read next is sure to exist.
    ASSERT_TRUE(waitSent("POST", QStringLiteral("/maintenances"), 1, 15000));
    EXPECT_EQ(server()
                  .requestsTo("POST", QStringLiteral("/maintenances"))
                  .last()
                  .json[QStringLiteral("deposant_nom")]
                  .toString(),
              QStringLiteral("Marcheur Awa"));
    ASSERT_TRUE(reached(QStringLiteral("/maintenances"), 15000));

    // Its detail, from its row (searched by the depositor's name).
    list = shown<MaintenanceListPage>();
    // Pages are fetched again after each navigation, since a pointer from before may belong to a
    // page that is gone.
    ASSERT_NE(list, nullptr);
    Walk::type(list->filterBar()->searchBar()->field(), QStringLiteral("Marcheur"));
    // Written by the predicate on each poll; once the wait succeeds it holds the row found by the
    // last one.
    int row = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Matched by the fault text typed above, so another job whose depositor also fits the
            // search isn't taken for it.
            row = Walk::rowOf<Maintenance>(list->model(), [](const Maintenance& m) {
                return m.descriptionPanne == QStringLiteral("L'écran reste noir");
            });
            return row >= 0;
        },
        5000));
    // A job without an id becomes 0, which the next check refuses before a path such as
    // /maintenances/0 is built.
    const int id = list->model()->items()[static_cast<std::size_t>(row)].id.value_or(0);
    ASSERT_GT(id, 0);
    Walk::openRow(list->content()->table(), row);
    // Serves both as the application's route and as the server's path in the PUT and DELETE checks
    // below.
    const QString location = QStringLiteral("/maintenances/%1").arg(id);
    ASSERT_TRUE(reached(location));
    MaintenanceDetailPage* detail = shownDetail();
    ASSERT_NE(detail, nullptr);

    // Its edit: the technician's diagnostic (the fault as left stays as it was).
    Walk::click(detail->editButton());
    ASSERT_TRUE(reached(location + QStringLiteral("/modifier")));
    form = shown<MaintenanceFormPage>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEditing());
    ASSERT_NE(form->diagnosticEdit(), nullptr);
    Walk::type(form->diagnosticEdit(), QStringLiteral("Nappe de l'écran débranchée"));
    Walk::click(form->saveButton());
    ASSERT_TRUE(waitSent("PUT", location, 1, 15000));
    // The body is turned back into text and searched whole, so the check holds whichever key
    // carries the diagnostic.
    EXPECT_TRUE(
        QString::fromUtf8(
            QJsonDocument(server().requestsTo("PUT", location).last().json.toObject()).toJson())
            .contains(QStringLiteral("Nappe de l'écran débranchée")));
    ASSERT_TRUE(reached(location, 15000));

    // The receipt: made, saved and opened; then printed.
    detail = shownDetail();
    ASSERT_NE(detail, nullptr);
    Walk::click(detail->receiptButton());
    // Opening is the last effect of the button, so once a file is opened the saved one can be
    // checked without another wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop().openedFiles.isEmpty(); }, 10000));
    ASSERT_EQ(desktop().saved.size(), 1);
    EXPECT_TRUE(desktop().saved[0].bytes.startsWith("%PDF"));
    // The opened file must be the one just saved, compared by the end of its path because the
    // folder isn't fixed here.
    EXPECT_TRUE(desktop().openedFiles[0].endsWith(desktop().saved[0].name));
    // The receipt button being enabled again shows that its action has ended; printing starts only
    // then, so the two don't overlap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->receiptButton()->isEnabled(); }, 5000));
    Walk::click(detail->printButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printed_->isEmpty(); }, 10000));
    EXPECT_TRUE(printed_->first().startsWith("%PDF"));

    // Its deletion, the question answered yes.
    Walk::click(detail->deleteButton());
    ASSERT_TRUE(waitSent("DELETE", location, 1, 15000));
    // Exactly one question in the whole walk: the deletion asked once, and no earlier step asked
    // anything.
    ASSERT_EQ(desktop().questions.size(), 1);
    ASSERT_TRUE(reached(QStringLiteral("/maintenances"), 15000));

    // The export, from the list's menu.
    list = shown<MaintenanceListPage>();
    ASSERT_NE(list, nullptr);
    Walk::chooseFromMenu(list->exportButton(), QStringLiteral("csv"));
    ASSERT_TRUE(waitSent("GET", QStringLiteral("/maintenances/export")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Only the start and the end of the name are checked, leaving what stands between them
            // free.
            return desktop().wasSaved([](const QString& n) {
                return n.startsWith(QStringLiteral("maintenances")) &&
                       n.endsWith(QStringLiteral(".csv"));
            });
        },
        5000));
}

}  // namespace
