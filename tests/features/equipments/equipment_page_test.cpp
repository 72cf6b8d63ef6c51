/*
 * Drives the equipment list page through a real provider container wired to a seeded loopback
 * server, then checks the amount, category and photo address helpers on plain values. A page test
 * signs in first, opens the page, which waits for the first load, then acts on the widgets or the
 * list controller and reads back controller state, widgets and the requests the server received.
 * Page and test share the container's controllers, so a filter set by the test reaches the open
 * page. Replies queued on the server stand in for its seeded answers, which is how failures,
 * refusals and late answers are staged.
 */
#include "core/network/network_providers.h"
#include "core/providers/provider_container.h"
#include "core/storage/settings_preferences.h"
#include "core/time/clock_providers.h"
#include "core/time/fixed_clock.h"
#include "features/equipments/equipment_providers.h"
#include "features/equipments/presentation/equipment_formats.h"
#include "features/equipments/presentation/equipment_list_page.h"
#include "features/equipments/presentation/equipment_photo_source.h"
#include "features/offline/fake_connectivity.h"
#include "features/offline/offline_providers.h"
#include "shared/components/clamped_text.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "shared/components/tonal_button.h"
#include "shared/premium/premium_empty_state.h"
#include "support/coro.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/fake_server/fake_world.h"
#include "support/list_screen_checks.h"
#include "support/loopback_api.h"
#include "support/save_dialog_ending.h"
#include "support/unreachable_writes.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers the page's confirmation question at once, so deletions run on without anyone clicking a
// dialog.
QCoro::Task<bool> yes() {
    co_return true;
}

// Takes the place of the save dialog: it notes the proposed name, drops the bytes and returns a
// path although no file is written. The list is passed as a raw pointer, so it has to outlive the
// save.
QCoro::Task<Result<QString>> recordSave(QByteArray, QString name, QStringList* saved) {
    saved->append(name);
    co_return QStringLiteral("/tmp/") + name;
}

// The inventory as the application wires it, against the seeded fake server (240 equipment).
class EquipmentPageTest : public ::testing::Test {
  protected:
    // The overrides go in before anything is read from the container; the first read comes later,
    // in signIn. If the server cannot listen, the fatal assertion ends the setup and GoogleTest
    // skips the test body.
    void SetUp() override {
        ASSERT_TRUE(server_.listen());
        world_ = FakeSeedData::install(server_);
        useLoopbackServer(container_, server_);
        container_.overrideWithValue<Connectivity>(connectivityProvider, connectivity_);
        // Preferences and local database live in the temporary directory. GoogleTest builds a new
        // fixture for each test, so nothing stored by one test, such as a queued deletion, is
        // found by the next.
        container_.overrideWithValue<Preferences>(
            preferencesProvider,
            std::make_shared<SettingsPreferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
        container_.overrideWithValue(
            localDatabaseProvider,
            std::make_shared<LocalDatabase>(dir_.filePath(QStringLiteral("local.db"))));
        container_.overrideWithValue<Clock>(clockProvider, clock_);
    }

    // Signs in the administrator, with only `permissions` when given.
    void signIn(std::optional<QStringList> permissions = std::nullopt) {
        // The permissions are written to user row 1 before the login. They stay in the fake world
        // afterwards: a later call without permissions keeps the last ones written instead of
        // restoring the seeded ones.
        if (permissions) {
            world_->table(QStringLiteral("users"))
                .update(
                    1, {{QStringLiteral("permissions"), QJsonArray::fromStringList(*permissions)}});
        }
        auto auth = container_.read(authProvider);
        // The auth controller first has to settle out of its initial and loading states, so that
        // the login below does not overlap its start-up work.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return auth->state().status != AuthStatus::initial &&
                   auth->state().status != AuthStatus::loading;
        }));
        await(auth->login(QStringLiteral("admin@korvane.example"), QStringLiteral("Korvane2025!")));
        ASSERT_TRUE(auth->state().isAuthenticated);
    }

    // Builds and shows the page, then runs the event loop until the list has rows and the figures
    // have arrived. An empty list makes this wait time out, so the filters in force must match
    // something. EXPECT is used because GoogleTest's ASSERT macros cannot return from a function
    // with a result.
    std::unique_ptr<EquipmentListPage> open(int width = 1280) {
        // The initialisers are positional and must follow the order of the fields. The last one
        // captures the fixture, so the page must be destroyed before it; the tests ensure this by
        // holding the page in a local variable.
        EquipmentListPage::Dependencies d{container_.read(equipmentListProvider),
                                          container_.read(equipmentStateProvider),
                                          container_.read(equipmentRepositoryProvider),
                                          container_.read(authProvider),
                                          clock_,
                                          nullptr,
                                          nullptr,
                                          {},
                                          [this](QByteArray bytes, QString name) {
                                              return recordSave(std::move(bytes), std::move(name),
                                                                &saved_);
                                          }};
        auto page = std::make_unique<EquipmentListPage>(d);
        page->setConfirm([](QWidget*, ConfirmQuestion) { return yes(); });
        // Shortens how long the progress dialog holds its success and failure endings, so that
        // tests do not sit through the normal display time.
        SaveProgressTimings quick;
        quick.successHold = std::chrono::milliseconds(10);
        quick.failureHold = std::chrono::milliseconds(10);
        page->confirmed().setTimings(quick);
        page->resize(width, 800);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto& s = list()->state();
            return !s.isLoading && !s.items.isEmpty() &&
                   container_.read(equipmentStateProvider)->state().stats.has_value();
        }));
        return page;
    }

    std::shared_ptr<EquipmentListController> list() {
        return container_.read(equipmentListProvider);
    }

    // Members are destroyed in reverse order, so the container goes before the server it talks to
    // and before the directory holding its files. Keep it declared after both.
    QTemporaryDir dir_;
    FakeApiServer server_;
    std::shared_ptr<FakeWorld> world_;
    std::shared_ptr<FakeConnectivity> connectivity_ = std::make_shared<FakeConnectivity>(true);
    // A fixed date makes the export names predictable: they carry 2026-03-02.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 5)));
    ProviderContainer container_;
    QStringList saved_;
};

TEST_F(EquipmentPageTest, OpensOnTheFirstEightWithTheFleetFiguresAndThirtyPages) {
    signIn();
    auto page = open();
    const auto& s = list()->state();
    EXPECT_EQ(s.items.size(), 8);
    EXPECT_EQ(s.total, 240);
    // 240 rows at 8 a page make 30 full pages.
    EXPECT_EQ(s.pageCount(), 30);
    auto* bar = page->findChild<PaginationBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);
    const EquipmentStats stats = *container_.read(equipmentStateProvider)->state().stats;
    EXPECT_EQ(stats.total, 240);
    const auto counts = EquipmentFormats::heroCounts(stats);
    // The three state counts must add up to the total, so a seeded state that fell into none of
    // them would show here.
    EXPECT_EQ(counts.operational + counts.broken + counts.outOfService, 240);
    // The seeded categories come as the category filter's values.
    EXPECT_EQ(page->categoryChoice()->box()->count(), 1 + 8);
}

TEST_F(EquipmentPageTest, TheTableStartsAtNineHundredPixels) {
    signIn();
    auto page = open(900);
    EXPECT_TRUE(page->content()->isDesktop());
    // 900 is the first width with a table and 899 the last without one; the short wait lets the
    // resize take effect before the layout is read.
    page->resize(899, 800);
    QTest::qWait(20);
    EXPECT_FALSE(page->content()->isDesktop());
}

// As wide as the shell leaves it on a 1280-pixel window, then on the narrowest table: the
// supplier, the agent and the category give way first; numbers, badges and dates stay whole.
TEST_F(EquipmentPageTest, ANarrowerTableHidesTheSupplierFirstAndCutsNoNumberBadgeOrDate) {
    signIn();
    auto page = open();
    expectTableAt(page.get(), 1280,
                  {"", "N° Inventaire", "Équipement", "Catégorie", "État", "Garantie",
                   "Fournisseur", "Agent QELT", "Acquisition", "Actions"});
    for (const int width : {1020, 900}) {
        expectTableAt(
            page.get(), width,
            {"", "N° Inventaire", "Équipement", "État", "Garantie", "Acquisition", "Actions"});
    }
}

TEST_F(EquipmentPageTest, PermissionsDecideTheActions) {
    struct Case {
        const char* name;
        std::optional<QStringList> permissions;
        QStringList rowActions;
        QStringList selectionActions;
        bool exportShown;
        bool createShown;
    };
    // The unrestricted case must stay first. It relies on the seeded permissions, which the
    // following cases overwrite in the user row and nothing puts back.
    const Case cases[] = {
        {"every permission",
         std::nullopt,
         {"Voir la fiche", "Modifier", "Supprimer"},
         {"selectAll", "pdf", "delete"},
         true,
         true},
        {"reading only",
         QStringList{"equipements.lire"},
         {"Voir la fiche"},
         {"selectAll"},
         false,
         false},
        {"deleting without exporting",
         QStringList{"equipements.lire", "equipements.supprimer"},
         {"Voir la fiche", "Supprimer"},
         {"selectAll", "delete"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.permissions);
        auto page = open();
        EXPECT_EQ(rowActionTips(page.get(), 0), c.rowActions);
        EXPECT_EQ(page->selectionActionNames(), c.selectionActions);
        EXPECT_EQ(page->exportButton()->isVisibleTo(page.get()), c.exportShown);
        EXPECT_EQ(page->createButton()->isVisibleTo(page.get()), c.createShown);
        for (const char* name : {"pdf", "delete"}) {
            // The buttons exist even when the action is not allowed and are merely hidden.
            // Visibility is asked relative to the bar, so the answer does not depend on whether
            // the bar itself is on screen with nothing selected.
            EXPECT_EQ(page->selectionButton(name)->isVisibleTo(page->selectionBar()),
                      c.selectionActions.contains(name))
                << name;
        }
        // Ends the session so that the next case logs in afresh and picks up its own permissions.
        await(container_.read(authProvider)->logout());
    }
}

TEST_F(EquipmentPageTest, AFailureShowsOnlyOverAnEmptyList) {
    signIn();
    auto page = open();
    // First of three steps: a failed reload over eight loaded rows records the error but keeps the
    // rows on screen. Next an empty answer shows the empty body without pagination, and then the
    // same failure, now with no rows to keep, takes over the body.
    server_.enqueue("GET", "/equipements", FakeReply::failure(500, "Erreur interne"));
    await(list()->reload());
    EXPECT_TRUE(list()->state().error.has_value());
    EXPECT_EQ(list()->state().items.size(), 8);
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);

    server_.enqueue("GET", "/equipements", FakeReply::page(QJsonArray(), 0, 1, 8));
    await(list()->updateFilters([](EquipmentFilters& f) { f.search = QStringLiteral("zz"); }));
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::empty);
    EXPECT_FALSE(page->findChild<PaginationBar*>()->isVisibleTo(page.get()));

    server_.enqueue("GET", "/equipements", FakeReply::failure(500, "Erreur interne"));
    await(list()->reload());
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::error);
}

TEST_F(EquipmentPageTest, ALookupFailureNeverOutlivesItsRetry) {
    signIn();
    auto notifier = container_.read(equipmentStateProvider);
    struct Case {
        const char* name;
        const char* route;
        std::function<QCoro::Task<void>()> load;
        // Decides what the page must show after the failure: an error with a retry for a lookup
        // the list needs, the plain empty state for one that belongs to the form.
        bool loadedByTheList;  // one of the list page's own loads, retried from its error view
    };
    const Case cases[] = {
        {"categories", "/equipements/categories", [notifier] { return notifier->loadCategories(); },
         true},
        {"figures", "/equipements/stats", [notifier] { return notifier->loadStats(); }, true},
        {"suppliers (the form's)", "/equipements/fournisseurs",
         [notifier] { return notifier->loadSuppliers(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = open();
        // The loads started by opening the page must finish first; otherwise one of them could
        // consume the queued failure meant for the explicit load below.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !notifier->state().isCategoriesLoading && !notifier->state().isStatsLoading;
        }));
        server_.enqueue("GET", c.route, FakeReply::failure(500, "Erreur interne"));
        // Makes the lookup fail while the list still has rows. The search that follows empties the
        // list, because an error takes over the body only when there are no rows.
        await(c.load());
        // Later list loads find nothing, whatever reloads them.
        await(list()->updateFilters(
            [](EquipmentFilters& f) { f.search = QStringLiteral("aucun-equipement"); }));
        // A second successful list load must not wipe out the lookup's failure: the error body is
        // still expected after it.
        await(list()->reload());
        ASSERT_TRUE(list()->state().items.isEmpty());
        if (c.loadedByTheList) {
            ASSERT_EQ(page->scaffold()->body(), ListPageScaffold::Body::error);
            ASSERT_NE(page->scaffold()->errorView()->actionButton(), nullptr);
            QAbstractButton* retry = page->scaffold()->errorView()->actionButton();
            // The click lands at the centre of the button, so the button needs a real size before
            // it is pressed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !retry->rect().isEmpty(); }));  // laid out
            // Forgetting the earlier requests lets the counts below cover the retry alone: one
            // request for the failed lookup and one for the list, neither skipped nor doubled.
            server_.clearRequests();
            QTest::mouseClick(retry, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !list()->state().isLoading && !notifier->state().isCategoriesLoading &&
                       !notifier->state().isStatsLoading;
            }));
            EXPECT_EQ(server_.requestsTo("GET", c.route).size(), 1);
            EXPECT_EQ(server_.requestsTo("GET", "/equipements").size(), 1);
        }
        // Reached by all the cases. After a good retry the old error must be gone, and the
        // suppliers' failure must not have appeared here at all.
        EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::empty);
        auto* empty = qobject_cast<PremiumEmptyState*>(page->scaffold()->currentBodyWidget());
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->titleText()->text(), "Aucun équipement trouvé");
        EXPECT_TRUE(empty->isVisibleTo(page.get()));

        // The list controller outlives the page, and so does its search. Without this reset the
        // next open() would wait for rows that cannot come.
        await(list()->updateFilters([](EquipmentFilters& f) { f.search.reset(); }));
        page.reset();
    }
}

TEST_F(EquipmentPageTest, ALateAnswerForOlderFiltersNeverReplacesTheNewerList) {
    signIn();
    auto page = open();
    // Queued replies are used in order: the first load gets the old row after 400 ms, the second
    // gets the new row at once. The answers therefore arrive in the reverse order of the requests.
    server_.enqueue(
        "GET", "/equipements",
        FakeReply::page(QJsonArray{QJsonObject{{"id", 1}, {"marque", "Ancien"}}}, 1, 1, 8)
            .after(std::chrono::milliseconds(400)));
    server_.enqueue(
        "GET", "/equipements",
        FakeReply::page(QJsonArray{QJsonObject{{"id", 2}, {"marque", "Récent"}}}, 1, 1, 8));
    // Deliberately not awaited: the request is under way when the next filter change starts, and
    // awaiting it would remove the overlap under test.
    list()->updateFilters([](EquipmentFilters& f) { f.search = QStringLiteral("a"); });
    await(list()->updateFilters([](EquipmentFilters& f) { f.search = QStringLiteral("ab"); }));
    // Longer than the 400 ms delay, so the late answer has had time to arrive before the list is
    // checked.
    QTest::qWait(600);
    ASSERT_EQ(list()->state().items.size(), 1);
    EXPECT_EQ(list()->state().items[0].marque, "Récent");
    EXPECT_FALSE(list()->state().isLoading);
}

TEST_F(EquipmentPageTest, ChangingPageKeepsTheFilters) {
    signIn();
    auto page = open();
    await(list()->updateFilters([](EquipmentFilters& f) { f.etat = QStringLiteral("bon"); }));
    // Drops the requests made by opening and filtering, leaving just the page change to be
    // counted.
    server_.clearRequests();
    await(list()->goToPage(2));
    const auto requests = server_.requestsTo("GET", "/equipements");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].queryValue("page"), QStringLiteral("2"));
    EXPECT_EQ(requests[0].queryValue("etat"), QStringLiteral("bon"));
}

TEST_F(EquipmentPageTest, BulkDeletionCountsEachOutcomeAndKeepsGoing) {
    signIn();
    auto page = open();
    // A copy taken before deleting, since the controller's own list changes as rows go.
    const QList<Equipment> items = list()->state().items;
    for (int i : {0, 1, 2}) {
        page->selection().select(equipmentKey(items[i]));
    }
    // The middle of the three deletions is refused with status 200 and success false, so the
    // outcome has to be read from the body and not from the status. Placing it in the middle also
    // shows that the third is still tried.
    server_.enqueue("DELETE", QStringLiteral("/equipements/%1").arg(*items[1].id),
                    FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Affecté"}}));
    page->deleteSelection();
    // Two of three deletions succeed, so the total falls from 240 to 238. The extra wait after it
    // leaves time for the selection to be brought up to date.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->state().total == 238; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(server_.requestsTo("DELETE", "/equipements/:id").size(), 3);
    EXPECT_TRUE(world_->table("equipements").find(*items[1].id).has_value());
    EXPECT_FALSE(world_->table("equipements").find(*items[0].id).has_value());
    EXPECT_FALSE(world_->table("equipements").find(*items[2].id).has_value());
    // What succeeded leaves the selection; the failure stays ticked for another try.
    EXPECT_EQ(page->selection().keys(), QList<ListKey>{equipmentKey(items[1])});
}

// Offline, deletions are kept in the offline queue: one is said with the queue's notice, several
// are counted as queued; none is said as a failure, and the queued ones leave the selection.
TEST_F(EquipmentPageTest, QueuedDeletionsAreSaidAsQueued) {
    // Installed before signing in, ahead of the test's first read from the container. The writes
    // are cut later, once login and the first list load have gone through.
    const std::shared_ptr<UnreachableWritesClient> client = useCuttableWrites(container_);
    signIn();
    auto page = open();
    const QList<Equipment> items = list()->state().items;
    connectivity_->setOnline(false);
    client->cut();

    page->removeItem(items[0]);
    const std::optional<SaveDialogEnding> one =
        waitForSaveDialogEnding(page.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->message,
              QStringLiteral("Opération mise en file d'attente — elle sera synchronisée au retour "
                             "en ligne."));
    // The first dialog must be gone before the second deletion starts, or the next wait could find
    // the old ending and take it for the new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->findChild<SaveProgressDialog*>(); }));

    // Row 0 is already queued, so the selection takes the next two.
    for (int i : {1, 2}) {
        page->selection().select(equipmentKey(items[i]));
    }
    page->deleteSelection();
    const std::optional<SaveDialogEnding> several =
        waitForSaveDialogEnding(page.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(several);
    EXPECT_EQ(several->message, QStringLiteral("2 mis en file d'attente"));
    EXPECT_TRUE(page->selection().isEmpty());
    // Nothing reached the server; the three pending entries are the single deletion plus the two
    // from the selection.
    EXPECT_TRUE(server_.requestsTo("DELETE", "/equipements/:id").isEmpty());
    EXPECT_EQ(await(container_.read(syncServiceProvider)->getPendingCount()), 3);
}

TEST_F(EquipmentPageTest, ExportsTakeTheFiltersOrTheSelectionAndADatedName) {
    signIn();
    auto page = open();
    await(list()->updateFilters([](EquipmentFilters& f) {
        f.etat = QStringLiteral("mauvais");
        f.search = QStringLiteral("hp");
    }));
    server_.clearRequests();
    await(page->exportButton()->exporter()->run(ExportFormat::csv));
    const QList<Equipment> items = list()->state().items;
    // Needs at least one row matching the filters set above, because the first of them is the one
    // selected.
    page->selection().select(equipmentKey(items[0]));
    page->exportSelection();
    // The selection export is started without a task to await, so its end is seen by the second
    // name being recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved_.size() == 2; }));
    EXPECT_EQ(saved_,
              (QStringList{"equipements_2026-03-02.csv", "equipements_selection_2026-03-02.pdf"}));
    const auto requests = server_.requestsTo("GET", "/equipements/export");
    ASSERT_EQ(requests.size(), 2);
    using Q = QList<QPair<QString, QString>>;
    // The comparison is exact, covering the order of the parameters and the absence of others: the
    // state filter is sent and the search text is not part of this query.
    EXPECT_EQ(requests[0].query, (Q{{"format", "csv"}, {"etat", "mauvais"}}));
    // With a selection the ids replace the filters, so the state filter still in force is left
    // out.
    EXPECT_EQ(requests[1].query, (Q{{"format", "pdf"}, {"ids", QString::number(*items[0].id)}}));
}

TEST_F(EquipmentPageTest, SigningOutEmptiesTheListAndTheLookups) {
    signIn();
    auto page = open();
    await(list()->updateFilters([](EquipmentFilters& f) { f.etat = QStringLiteral("neuf"); }));
    await(container_.read(authProvider)->logout());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->state().items.isEmpty(); }));
    // The filters return to their defaults along with the rows, so the next user does not inherit
    // the previous one's view.
    EXPECT_EQ(list()->state().filters, EquipmentFilters{});
    EXPECT_EQ(list()->state().total, 0);
    EXPECT_EQ(container_.read(equipmentStateProvider)->state(), EquipmentState{});
}

TEST(EquipmentFormatsTest, AmountsDatesAndHeaderCounts) {
    // Thousands are separated by a narrow no-break space and decimals by a comma, with two
    // decimals even for zero.
    EXPECT_EQ(EquipmentFormats::amount(1234.5), QStringLiteral("1\u202f234,50 FCFA"));
    EXPECT_EQ(EquipmentFormats::amount(0), QStringLiteral("0,00 FCFA"));
    EXPECT_EQ(EquipmentFormats::date(QDateTime(QDate(2024, 3, 7), QTime(23, 0))), "07/03/2024");
    using Counts = EquipmentFormats::HeroCounts;
    // Missing figures give zeros rather than a failure.
    EXPECT_EQ(EquipmentFormats::heroCounts(std::nullopt), (Counts{0, 0, 0, 0}));
    // The total is taken as given and not summed from the states: 7 stays 7 although only 5 are
    // accounted for.
    EXPECT_EQ(EquipmentFormats::heroCounts(EquipmentStats{7, {{"bon", 5}}}), (Counts{7, 5, 0, 0}));
    EXPECT_EQ(
        EquipmentFormats::heroCounts(EquipmentStats{
            10, {{"neuf", 1}, {"bon", 2}, {"moyen", 3}, {"mauvais", 1}, {"hors_service", 3}}}),
        (Counts{10, 6, 1, 3}));
}

TEST(EquipmentCategories, TheFirstOfEachNameStays) {
    // Names are compared without surrounding spaces or case, accented letters included, so entries
    // 2 and 3 repeat entry 1. Empty names count as equal too: 4 stays and 6 goes. The order of
    // those kept is unchanged.
    const QList<EquipmentCategory> kept = EquipmentNotifier::uniqueByLibelle(
        {{1, "Réseau"}, {2, "  réseau "}, {3, "RÉSEAU"}, {4, ""}, {5, "Écran"}, {6, ""}});
    EXPECT_EQ(kept, (QList<EquipmentCategory>{{1, "Réseau"}, {4, ""}, {5, "Écran"}}));
}

TEST(EquipmentPhotoAddress, OnlyTheApiServerItselfIsReached) {
    const QUrl base(QStringLiteral("https://api.korvane.example:8443/api"));
    struct Case {
        const char* photo;
        const char* address;  // nullptr: no photo
    };
    // A relative path, with or without a leading slash, is placed under the base's own path, and a
    // leading @ remains an ordinary path character. A full address is accepted unchanged when
    // scheme, host and port all match the base, even outside its path. Blank text, another origin,
    // embedded credentials, parent steps, backslashes and line breaks give no address.
    const Case cases[] = {
        {"/storage/photos/12.png", "https://api.korvane.example:8443/api/storage/photos/12.png"},
        {"storage/12.png", "https://api.korvane.example:8443/api/storage/12.png"},
        {"https://api.korvane.example:8443/storage/12.png",
         "https://api.korvane.example:8443/storage/12.png"},
        {"", nullptr},
        {"   ", nullptr},
        {"@evil.example/x.png", "https://api.korvane.example:8443/api/@evil.example/x.png"},
        {"//evil.example/x.png", nullptr},
        {"https://evil.example/x.png", nullptr},
        {"http://api.korvane.example:8443/x.png", nullptr},
        {"https://api.korvane.example:9000/x.png", nullptr},
        {"https://user:pw@api.korvane.example:8443/x.png", nullptr},
        {"/../../etc/passwd", nullptr},
        {"\\\\evil.example\\x.png", nullptr},
        {"/photo\n.png", nullptr},
        {"file:///etc/passwd", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo);
        const std::optional<QUrl> url =
            EquipmentPhotoSource::address(QString::fromUtf8(c.photo), base);
        if (c.address == nullptr) {
            // GoogleTest evaluates the streamed text only when the expectation fails, that is when
            // there is an address, so the dereference does not touch an empty optional.
            EXPECT_FALSE(url) << url->toString().toStdString();
        } else {
            ASSERT_TRUE(url);
            EXPECT_EQ(url->toString(), QString::fromUtf8(c.address));
        }
    }
}

}  // namespace
