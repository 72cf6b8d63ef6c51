/*
 * Drives the maintenance list page against a fake API server and checks the requests sent, the
 * texts shown and the messages given. Most tests open the page through the fixture, act on its
 * widgets or model, wait for the request and the end of loading, then compare the last query or
 * the page's state. The page, the notifier, the filters and the server's log live in the fixture,
 * so request counts add up within a test and a number passed to a wait depends on the steps before
 * it. Tests that destroy the page check what still happens without it.
 */
#include "maintenance_list_page_fixture.h"
#include "maintenance_queuing_repository.h"
#include "maintenances_fixture.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/round_icon_button.h"
#include "shared/components/selection_bar.h"
#include "support/list_screen_checks.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using Query = QList<QPair<QString, QString>>;

// Ids run from first to first + count - 1, so jobs(1, 3) gives 1, 2 and 3. A count of 0 gives an
// empty array, which the footer test needs for its total of 0.
QJsonArray jobs(int first, int count) {
    QJsonArray out;
    for (int id = first; id < first + count; ++id) {
        out.append(maintenanceJson(id));
    }
    return out;
}

class MaintenanceListPageTest : public MaintenanceListPageFixture {
  protected:
    // The query is an ordered list of pairs, so comparing it checks the order of the parameters as
    // well as their values. With no request sent yet it is empty, because last() must not be
    // called on an empty list.
    Query lastListQuery() const {
        const auto sent = server_.requestsTo("GET", "/maintenances");
        return sent.isEmpty() ? Query{} : sent.last().query;
    }
    // Counted since the server started, not since the last call: the load made by open() is number
    // one, so the first action that loads is awaited as number two.
    int listRequests() const { return server_.requestsTo("GET", "/maintenances").size(); }
    // The order matters: before the request has left, isLoading may still be false from the load
    // before, and waiting on it first could end too early. The second wait lets the answer reach
    // the state. A count already reached passes the first wait at once.
    void waitForRequests(int count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return listRequests() >= count; }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notifier()->state().isLoading; }));
    }
    // Qt does not emit activated() when code changes the index, only when a user picks an entry,
    // so it is emitted by hand after the change. No value means entry 0, the one without a filter.
    // findData() gives -1 for an unknown value; the assertion then leaves this helper, not the
    // test that called it.
    void choose(FilterChoice* choice, const std::optional<QString>& value) {
        QComboBox* box = choice->box();
        const int index = value ? box->findData(*value) : 0;
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // Ids of the loaded page alone, in row order. A job without an id counts as 0 instead of being
    // skipped, so positions in the list still match the rows.
    QList<int> pageIds() const {
        QList<int> ids;
        for (const Maintenance& m : page_->model()->items()) {
            ids.append(m.id.value_or(0));
        }
        return ids;
    }
};

// With 14 jobs at 8 to a page, the first page holds 8 and the second the remaining 6.
TEST_F(MaintenanceListPageTest, OpensOnTheSeededJobsEightToAPage) {
    MaintenanceListPage* page = open();
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}}));
    EXPECT_EQ(page->model()->size(), 8);
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);
    EXPECT_EQ(page->pagination()->summary(), "14 maintenance(s) — Page 1/2");
    EXPECT_TRUE(page->content()->isDesktop());
    EXPECT_FALSE(page->footnote()->isVisibleTo(page));
    // The table's texts: receipt number, brand and model, the badges' words.
    const int row = 0;
    const Maintenance& first = page->model()->item(row);
    EXPECT_EQ(page->model()->cell(row, 1).text, first.numeroRecu.value_or(QString()));
    EXPECT_FALSE(page->model()->cell(row, 2).text.isEmpty());
    // Column 5 is PRIORITÉ, the blank heading being column 0. Comparing the word with its own
    // upper case checks the casing without tying the test to the first job's priority.
    EXPECT_EQ(page->model()->cell(row, 5).text, page->model()->cell(row, 5).text.toUpper());

    // A page chosen in the bar loads it.
    page->pagination()->nextButton()->click();
    waitForRequests(2);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "2"}, {"per_page", "8"}}));
    EXPECT_EQ(page->model()->size(), 6);
    EXPECT_EQ(page->pagination()->summary(), "14 maintenance(s) — Page 2/2");
}

// As wide as the shell leaves it on a 1280-pixel window, then on the narrowest table: the agent,
// the technician and the depositor give way first; receipt numbers, badges and dates stay whole.
TEST_F(MaintenanceListPageTest, ANarrowerTableHidesThePeopleFirstAndCutsNoNumberBadgeOrDate) {
    MaintenanceListPage* page = open();
    expectTableAt(page, 1280,
                  {"", "N° REÇU", "ÉQUIPEMENT", "DÉPOSANT", "STATUT", "PRIORITÉ", "TECHNICIEN",
                   "AGENT QELT", "DATE", "ACTIONS"});
    // TECHNICIEN and AGENT QELT go together, which leaves eight of the ten columns; at 900
    // DÉPOSANT goes too and seven remain.
    expectTableAt(
        page, 1020,
        {"", "N° REÇU", "ÉQUIPEMENT", "DÉPOSANT", "STATUT", "PRIORITÉ", "DATE", "ACTIONS"});
    expectTableAt(page, 900,
                  {"", "N° REÇU", "ÉQUIPEMENT", "STATUT", "PRIORITÉ", "DATE", "ACTIONS"});
}

// The page count is the total divided by 8 and rounded up: 17 gives 3 pages, while 16 fills
// exactly 2. When one page is enough, as with 5, the page part is left out of the summary. A total
// of 0 also swaps the list for the empty body.
TEST_F(MaintenanceListPageTest, TheFooterCountsPagesOfEight) {
    struct Case {
        int total;
        const char* summary;
        ListPageScaffold::Body body;
    };
    const Case cases[] = {
        {17, "17 maintenance(s) — Page 1/3", ListPageScaffold::Body::content},
        {16, "16 maintenance(s) — Page 1/2", ListPageScaffold::Body::content},
        {5, "5 maintenance(s)", ListPageScaffold::Body::content},
        {0, "0 maintenance(s)", ListPageScaffold::Body::empty},
    };
    MaintenanceListPage* page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // The total travels beside the rows, so the first page carries at most 8 jobs whatever the
        // total: 8 rows for 17, 5 for 5, none for 0.
        server_.on("GET", "/maintenances",
                   FakeReply::page(jobs(1, qMin(8, c.total)), c.total, 1, 8));
        // Read before the load, so that before + 1 stands for this case's own request and the
        // summary of the previous case is not checked by mistake.
        const int before = listRequests();
        filters()->setPage(1);
        notifier()->loadMaintenances();
        waitForRequests(before + 1);
        EXPECT_EQ(page->pagination()->summary(), c.summary);
        EXPECT_EQ(page->scaffold()->body(), c.body);
    }
}

TEST_F(MaintenanceListPageTest, SelectAllWorksPageByPageAndDeselectAllEmptiesEveryPage) {
    // Two more jobs bring the 14 seeded ones to 16, so both pages are full and the counts below
    // are 8 and then 16.
    world_->table("maintenances").insert(maintenanceJson(0, "recu", "Zeta"));
    world_->table("maintenances").insert(maintenanceJson(0, "recu", "Zeta"));
    MaintenanceListPage* page = open();
    EXPECT_FALSE(page->selectionBar()->isVisibleTo(page));
    page->selectionButton("selectAll")->click();  // from the table's header box as well
    page->selection().clear();
    page->model()->setItems(page->model()->items());
    // Ticked one by one, so the button's change to "Tout désélectionner" has to come from the
    // whole page being selected and not from the button having been clicked.
    for (const int id : pageIds()) {
        page->selection().select(id);
    }
    EXPECT_TRUE(page->selectionBar()->isVisibleTo(page));
    EXPECT_EQ(page->selectionButton("selectAll")->text(), "Tout désélectionner");
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), "8 sélectionné(s)");

    page->pagination()->nextButton()->click();
    waitForRequests(2);
    // The selection outlives the page that made it: 8 stay counted although no row of page 2 is
    // ticked, and the button offers to select again because it looks at the page shown.
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), "8 sélectionné(s)");
    EXPECT_EQ(page->selectionButton("selectAll")->text(), "Tout sélectionner");
    page->selectionButton("selectAll")->click();
    EXPECT_EQ(page->selectionBar()->countLabel()->text(), "16 sélectionné(s)");
    EXPECT_EQ(page->selectionButton("selectAll")->text(), "Tout désélectionner");
    // The same button now deselects, and it empties both pages, not just the 8 rows in view.
    page->selectionButton("selectAll")->click();
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_FALSE(page->selectionBar()->isVisibleTo(page));
}

TEST_F(MaintenanceListPageTest, ABulkDeletionRunsOneRequestAtATimeAndReportsBothCounts) {
    MaintenanceListPage* page = open();
    // The middle one was delivered meanwhile: the server keeps it.
    const QList<int> ticked = pageIds().mid(0, 3);
    // Changed in the server's table alone, so the page still holds the old status and sends the
    // deletion; the refusal comes from the server.
    world_->table("maintenances").update(ticked[1], {{"statut", "livre"}});
    for (const int id : ticked) {
        page->selection().select(id);
    }
    // Kept from before the deletion: two of three succeed, so the total must fall by 2 and not by
    // 3.
    const int total = notifier()->state().total;
    page->selectionButton("delete")->click();
    // The message comes once the whole run is over, so the selection, the total and the server's
    // log can be read after it without further waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }, 5000));
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_EQ(asked_[0].title, "Supprimer 3 maintenance(s) ?");
    EXPECT_EQ(asked_[0].text, "Les maintenances sélectionnées seront supprimées.");
    EXPECT_EQ(snackBars_->shown.last().first, "2 supprimées, 1 en échec");
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    // The job the server refused leaves the selection as well.
    EXPECT_TRUE(page->selection().isEmpty());
    EXPECT_EQ(notifier()->state().total, total - 2);

    // In the order ticked, each one answered before the next was sent.
    const auto log = world_->table("maintenance_deletions").rows();
    ASSERT_EQ(log.size(), 3);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(log[n]["maintenance_id"].toInt(), ticked[n]);
        if (n > 0) {
            // Equality is allowed because times are in whole milliseconds, and the next request
            // can arrive in the same one as the answer before it.
            EXPECT_GE(log[n]["received_ms"].toInteger(), log[n - 1]["answered_ms"].toInteger())
                << "deletion " << n << " overlapped the one before";
        }
    }
    EXPECT_FALSE(log[1]["deleted"].toBool());
    // The list is not loaded again.
    EXPECT_EQ(listRequests(), 1);
}

// Four jobs are ticked and the page is destroyed as the first deletion reaches the server, so
// three are left that must not be sent.
TEST_F(MaintenanceListPageTest, APageClosedDuringABulkDeletionSendsNoMore) {
    MaintenanceListPage* page = open();
    for (const int id : pageIds().mid(0, 4)) {
        page->selection().select(id);
    }
    // The server is the connection's context, so the connection does not depend on the page it
    // destroys. The test on the count lets the first deletion alone trigger it.
    QObject::connect(&server_, &FakeApiServer::requestReceived, &server_, [this] {
        if (server_.requestsTo("DELETE", "/maintenances/:id").size() == 1) {
            page_.reset();
        }
    });
    page->selectionButton("delete")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_; }, 5000));
    // An absence cannot be waited for, so time is given for a second deletion or a message to turn
    // up before the checks.
    QTest::qWait(200);
    EXPECT_EQ(server_.requestsTo("DELETE", "/maintenances/:id").size(), 1);
    EXPECT_TRUE(snackBars_->shown.isEmpty());
}

TEST_F(MaintenanceListPageTest, OneDeletionAsksWithTheReceiptNumberAndSaysHowItWent) {
    // Without a receipt number the question says N/R in its place.
    Maintenance unnumbered;
    unnumbered.id = 3;
    EXPECT_EQ(MaintenanceListPage::deleteQuestion(unnumbered).text,
              "La maintenance N/R sera supprimée.");
    MaintenanceListPage* page = open();
    const Maintenance first = page->model()->item(0);
    // The actions are in the last column, and the last argument of runAction() is the position in
    // the row: 0 opens the detail, 1 the edit form and 2 deletes.
    const int actions = page->model()->columnCount() - 1;
    // The answer given to the confirmation has to be set before the action runs. With false the
    // question is recorded in asked_ and no deletion may follow.
    answer_ = false;
    page->model()->runAction(0, actions, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked_.size() == 1; }));
    EXPECT_EQ(asked_[0].title, "Supprimer cette maintenance ?");
    EXPECT_EQ(asked_[0].text, "La maintenance " + *first.numeroRecu + " sera supprimée.");
    QTest::qWait(50);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/maintenances/:id").isEmpty());

    answer_ = true;
    // The job ticked is the very one being deleted, and the count still stays at 1, unlike a bulk
    // deletion, which empties the selection.
    page->selection().select(*first.id);
    page->model()->runAction(0, actions, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }));
    EXPECT_EQ(snackBars_->shown.last(),
              qMakePair(QString("Maintenance supprimée"), SnackBarKind::success));
    EXPECT_EQ(page->selection().count(), 1);  // one deletion leaves the selection alone

    // Queued after the successful deletion, so it meets the next one. Row 0 is read again by then.
    server_.enqueue("DELETE", "/maintenances/:id", FakeReply::failure(500, "Base indisponible"));
    page->model()->runAction(0, actions, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackBars_->shown.size() == 2; }));
    // Checked by its beginning, since the reason that follows the colon comes from the failure.
    EXPECT_TRUE(snackBars_->shown.last().first.startsWith("Échec de la suppression : "));
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
}

// Queued for later when the server is out of reach: said as queued, not as a failure.
TEST_F(MaintenanceListPageTest, AQueuedDeletionSaysItWasQueued) {
    // Overridden before open(), so that the page's first read of the repository already gets the
    // queuing one. It wraps a real repository built from the container's own sources.
    container_.overrideProvider(maintenanceRepositoryProvider, [](ProviderContainer& c) {
        return std::make_shared<QueuingRepository>(std::make_shared<MaintenanceRepositoryImpl>(
            c.read(maintenanceRemoteDataSourceProvider), c.read(maintenanceLocalDataSourceProvider),
            c.read(syncServiceProvider), AppLogger::instance()));
    });
    MaintenanceListPage* page = open();
    page->model()->runAction(0, page->model()->columnCount() - 1, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }));
    EXPECT_EQ(snackBars_->shown.last(),
              qMakePair(QString("Suppression mise en file d'attente — elle sera faite au retour "
                                "en ligne."),
                        SnackBarKind::success));

    // A selection deleted while out of reach: queued, each one left the selection.
    for (const int id : pageIds().mid(0, 2)) {
        page->selection().select(id);
    }
    page->selectionButton("delete")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackBars_->shown.size() == 2; }, 5000));
    EXPECT_EQ(snackBars_->shown.last(),
              qMakePair(QString("2 suppression(s) mise(s) en file d'attente — elles seront faites "
                                "au retour en ligne."),
                        SnackBarKind::success));
    EXPECT_TRUE(page->selection().isEmpty());
}

// The list, its filters and the opened job belong to the account that loaded them: the next
// account starts from an empty list with no filter, and an answer asked for the previous one is
// dropped.
TEST_F(MaintenanceListPageTest, TheNextAccountSeesNoneOfThePreviousOnesJobsOrFilters) {
    // Fills the three things an account can leave behind, a list, a filter and an opened job, and
    // asserts that the list and the job are really there; otherwise the checks after the logout
    // would prove nothing.
    MaintenanceListPage* page = open();
    choose(page->statusChoice(), QStringLiteral("repare"));
    waitForRequests(2);
    await(notifier()->loadMaintenanceById(10));
    ASSERT_FALSE(notifier()->state().maintenances.isEmpty());
    ASSERT_TRUE(notifier()->state().selectedMaintenance);
    // The page goes first, so the checks after it bear on the notifier and the filters alone.
    page_.reset();

    // A load still running when the account goes.
    server_.enqueue("GET", "/maintenances",
                    FakeReply::page(jobs(1, 3), 3, 1, 8).after(std::chrono::milliseconds(1000)));
    // Started but not awaited, and the task is kept so that it can be awaited after the logout.
    QCoro::Task<void> late = notifier()->loadMaintenances();
    await(container_.read(authProvider)->logout());
    EXPECT_EQ(notifier()->state(), MaintenanceState{});
    EXPECT_EQ(filters()->state(), MaintenanceFilterState{});
    // Only now has the late answer come in. Its three jobs must not appear in the state emptied by
    // the logout.
    await(std::move(late));
    EXPECT_TRUE(notifier()->state().maintenances.isEmpty());

    // Another account's list asks without the previous account's filter.
    signIn(QStringLiteral("regional@korvane.example"));
    EXPECT_EQ(notifier()->state(), MaintenanceState{});
}

// Three accounts show that the rights are separate: all of them, deletion without creation or
// editing, and viewing alone.
TEST_F(MaintenanceListPageTest, RightsDecideTheControls) {
    struct Case {
        const char* email;
        bool create;
        QStringList rowActions;
        bool bulkDelete;
    };
    const Case cases[] = {
        {"admin@korvane.example", true, {"Voir la fiche", "Modifier", "Supprimer"}, true},
        {"regional@korvane.example", false, {"Voir la fiche", "Supprimer"}, true},  // deletion only
        {"superviseur@korvane.example", false, {"Voir la fiche"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        MaintenanceListPage* page = open(QString::fromLatin1(c.email));
        // The list asked earlier does not make this one loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->size() > 0; }));
        EXPECT_EQ(page->createButton()->isVisibleTo(page), c.create);
        EXPECT_EQ(rowActionTips(page, 0), c.rowActions);
        // Asked relative to the selection bar, because the bar itself is hidden while nothing is
        // selected; isVisibleTo() tells whether the button would show if its bar did.
        EXPECT_EQ(page->selectionButton("delete")->isVisibleTo(page->selectionBar()), c.bulkDelete);
        // Exporting and selecting need no right.
        EXPECT_TRUE(page->exportButton()->isVisibleTo(page));
        EXPECT_TRUE(page->selectionButton("pdf")->isVisibleTo(page->selectionBar()));
        // The cases share one container and one server, so the page is closed and the account
        // signed out before the next one signs in.
        page_.reset();
        await(container_.read(authProvider)->logout());
    }
}

TEST_F(MaintenanceListPageTest, FiltersLoadPageOneAndResetShowsOnlyWhileOneIsSet) {
    MaintenanceListPage* page = open();
    // Starts from page 2, so that page 1 in the next query shows that a filter goes back to the
    // first page and not that the page never moved.
    page->pagination()->nextButton()->click();
    waitForRequests(2);
    choose(page->statusChoice(), QStringLiteral("repare"));
    waitForRequests(3);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}, {"statut", "repare"}}));
    EXPECT_TRUE(page->filterBar()->resetButton()->isVisibleTo(page));
    // The rows are checked as well as the query, so the filtered answer must have reached the
    // model.
    for (const Maintenance& m : page->model()->items()) {
        EXPECT_EQ(m.statut, MaintenanceStatus::repare);
    }
    choose(page->priorityChoice(), QStringLiteral("haute"));
    waitForRequests(4);
    EXPECT_EQ(
        lastListQuery(),
        (Query{{"page", "1"}, {"per_page", "8"}, {"statut", "repare"}, {"priorite", "haute"}}));
    // Filters are taken off one at a time, each with a load of its own. The reset button is gone
    // once the last one is off.
    choose(page->priorityChoice(), std::nullopt);
    waitForRequests(5);
    choose(page->statusChoice(), std::nullopt);  // "Tous"
    waitForRequests(6);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}}));
    EXPECT_FALSE(page->filterBar()->resetButton()->isVisibleTo(page));

    choose(page->statusChoice(), QStringLiteral("livre"));
    waitForRequests(7);
    page->filterBar()->resetButton()->click();
    waitForRequests(8);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}}));
    EXPECT_EQ(filters()->state(), MaintenanceFilterState{});
    // The box must be cleared with the state, or it would go on showing "livre" over an unfiltered
    // list.
    EXPECT_FALSE(page->statusChoice()->value());
}

TEST_F(MaintenanceListPageTest, TypingThenErasingWithinThePauseLoadsOnceWithoutSearch) {
    MaintenanceListPage* page = open();
    // Put straight into the state, so the field stays empty while a search is held. Typing "ab"
    // and erasing it brings the field back to the text it had, yet the held search must still go.
    filters()->setSearch(QStringLiteral("ancienne"));  // kept from an earlier visit
    QLineEdit* field = page->filterBar()->searchBar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "ab");
    field->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == 2; }, 2000));
    // Waits on after the second request to show that the typing and the erasing did not each cause
    // a load.
    QTest::qWait(500);
    EXPECT_EQ(listRequests(), 2);
    EXPECT_FALSE(server_.requests().isEmpty());
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}}));
    // An emptied field leaves no search at all, which is why the query above has no search
    // parameter.
    EXPECT_FALSE(filters()->state().search);

    // Three keystrokes make one request, carrying the whole text.
    QTest::keyClicks(field, "Kon");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests() == 3; }, 2000));
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}, {"search", "Kon"}}));
}

TEST_F(MaintenanceListPageTest, ASearchTypedJustBeforeLeavingIsNotApplied) {
    MaintenanceListPage* page = open();
    QLineEdit* field = page->filterBar()->searchBar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, "yao");
    page_.reset();
    // Leaves time for a pause still running after the page is gone to end; it must neither load
    // nor store the search.
    QTest::qWait(600);
    EXPECT_EQ(listRequests(), 1);
    EXPECT_FALSE(filters()->state().search);
}

TEST_F(MaintenanceListPageTest, ExportsSendTheFiltersOrOnlyTheSelectionUnderDatedNames) {
    MaintenanceListPage* page = open();
    filters()->setStatut(QStringLiteral("en_reparation"));
    filters()->setPriorite(QStringLiteral("haute"));
    filters()->setSearch(QStringLiteral("Diallo"));
    // Page 3 is set so the query can show that it is ignored: an export covers all the filtered
    // jobs and sends neither page nor per_page.
    filters()->setPage(3);
    page->exportButton()->choiceActions()[1]->trigger();  // CSV
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved_.size() == 1; }));
    auto sent = server_.requestsTo("GET", "/maintenances/export");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].query, (Query{{"format", "csv"},
                                    {"statut", "en_reparation"},
                                    {"priorite", "haute"},
                                    {"search", "Diallo"}}));
    EXPECT_EQ(sent[0].header("Accept"), QByteArray("text/csv"));
    // The date in the name comes from the test clock, not from the machine's.
    EXPECT_EQ(saved_[0].first, "maintenances_2026-03-02.csv");
    EXPECT_TRUE(saved_[0].second.contains("Diallo Fatou"));
    EXPECT_EQ(snackBars_->shown.last(),
              qMakePair(QString("Export CSV téléchargé"), SnackBarKind::success));

    // A selection, in the order ticked, on another day.
    clock_->setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 0)));
    const QList<int> ids = pageIds();
    // The third row is ticked before the first, so the order of ticking differs from the order on
    // the page and the ids sent tell which one is used.
    page->selection().select(ids[2]);
    page->selection().select(ids[0]);
    page->selectionButton("pdf")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved_.size() == 2; }));
    sent = server_.requestsTo("GET", "/maintenances/export");
    // The filters set above are still in place, yet they are not sent: the ids alone say what to
    // export.
    EXPECT_EQ(sent[1].query,
              (Query{{"format", "pdf"},
                     {"ids", QString::number(ids[2]) + "," + QString::number(ids[0])}}));
    EXPECT_EQ(sent[1].header("Accept"), QByteArray("application/pdf"));
    EXPECT_EQ(saved_[1].first, "maintenances_selection_2026-03-07.pdf");
    EXPECT_EQ(snackBars_->shown.last().first, "Point des maintenances exporté en PDF");
    EXPECT_EQ(page->selection().count(), 2);  // an export leaves the selection
}

TEST_F(MaintenanceListPageTest, AFailedExportSaysWhyAndGivesTheControlsBack) {
    MaintenanceListPage* page = open();
    // A selection is needed for the second export button, which must be held back along with the
    // first.
    page->selection().select(pageIds()[0]);
    // The delay leaves time to see the controls disabled before the failure arrives.
    server_.enqueue("GET", "/maintenances/export",
                    FakeReply::failure(500, "Erreur").after(std::chrono::milliseconds(150)));
    page->exportButton()->choiceActions()[0]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->exportButton()->exporter()->isBusy(); }));
    // One export blocks both buttons, whichever of them started it.
    EXPECT_FALSE(page->exportButton()->isEnabled());
    EXPECT_FALSE(page->selectionButton("pdf")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }, 3000));
    EXPECT_TRUE(snackBars_->shown.last().first.startsWith("Erreur lors de l'export : "));
    // Longer than the fixed beginning, so a reason does follow it.
    EXPECT_GT(snackBars_->shown.last().first.size(), QString("Erreur lors de l'export : ").size());
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    EXPECT_TRUE(saved_.isEmpty());
    EXPECT_TRUE(page->exportButton()->isEnabled());
    EXPECT_TRUE(page->selectionButton("pdf")->isEnabled());

    // Leaving before the answer saves nothing and says nothing.
    snackBars_->shown.clear();
    server_.enqueue("GET", "/maintenances/export",
                    FakeFiles::download("a;b\n", "text/csv").after(std::chrono::milliseconds(150)));
    page->exportButton()->choiceActions()[1]->trigger();
    // The page goes while the download is still on its way; the wait after it outlasts the 150 ms
    // of the answer.
    page_.reset();
    QTest::qWait(400);
    EXPECT_TRUE(saved_.isEmpty());
    EXPECT_TRUE(snackBars_->shown.isEmpty());
}

// Four steps give four routes in order: the detail and the edit form from the row's actions, the
// creation form from the button, and the second row opened directly.
TEST_F(MaintenanceListPageTest, NavigatesToTheDetailTheEditFormWithTheJobAndTheCreationForm) {
    MaintenanceListPage* page = open();
    const Maintenance first = page->model()->item(0);
    const int actions = page->model()->columnCount() - 1;
    page->model()->runAction(0, actions, 0);
    page->model()->runAction(0, actions, 1);
    page->createButton()->click();
    page->model()->open(1);
    const QString id = QString::number(*first.id);
    EXPECT_EQ(navigator_.pushed,
              (QStringList{"/maintenances/" + id, "/maintenances/" + id + "/modifier",
                           "/maintenances/nouveau",
                           "/maintenances/" + QString::number(*page->model()->item(1).id)}));
}

TEST_F(MaintenanceListPageTest, ANarrowWindowShowsCardsWithoutSelectionOrEditing) {
    MaintenanceListPage* page = open(QStringLiteral("admin@korvane.example"), 800);
    EXPECT_FALSE(page->content()->isDesktop());
    // Ticked through the code, as the cards offer no box. Even with a selection held, the bar
    // stays hidden at this width.
    page->selection().select(pageIds()[0]);
    EXPECT_FALSE(page->selectionBar()->isVisibleTo(page));
    EXPECT_TRUE(page->createButton()->isCompact());
    EXPECT_EQ(page->createButton()->toolTip(), "Nouvelle maintenance");

    // The card's menu: the detail, and with the right to delete, "Archiver".
    const Maintenance job = page->model()->item(0);
    QMenu* menu = page->openCardMenu(job);
    // Two entries although this account may edit: the card leaves editing out.
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[0]->trigger();
    EXPECT_EQ(navigator_.pushed.last(), "/maintenances/" + QString::number(*job.id));
    // Refused, so that the question can be checked without deleting the job.
    answer_ = false;
    menu->actions()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked_.size() == 1; }));
    EXPECT_EQ(asked_[0].title, "Supprimer cette maintenance ?");
}

TEST_F(MaintenanceListPageTest, LoadingHidesTheListAndAFailureOverNothingOffersARetry) {
    server_.on(
        "GET", "/maintenances",
        FakeReply::failure(500, "Service indisponible").after(std::chrono::milliseconds(100)));
    signIn(QStringLiteral("admin@korvane.example"));
    // Built by hand because the page must be seen while its first answer is pending; after open()
    // the other tests find the jobs already loaded.
    page_ = std::make_unique<MaintenanceListPage>(dependencies());
    page_->resize(1280, 800);
    page_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier()->state().isLoading; }));
    EXPECT_EQ(page_->scaffold()->body(), ListPageScaffold::Body::loading);
    EXPECT_FALSE(page_->pagination()->isVisibleTo(page_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier()->state().isLoading; }, 3000));
    // With no jobs from an earlier load to show, the failure takes the place of the list.
    EXPECT_EQ(page_->scaffold()->body(), ListPageScaffold::Body::error);
    // Pages are counted only under jobs shown.
    EXPECT_FALSE(page_->pagination()->isVisibleTo(page_.get()));
}

}  // namespace
