/*
 * Runs the maintenance notifier, its filter notifier and the body of a status change without a
 * network, and the technician list of a structure against a fake HTTP server. The notifier tests
 * script an answer on an in-memory repository, call the notifier, then compare its state and what
 * the repository was asked. Repository and filters are shared between test and notifier, so a
 * filter set by a test is what the next load asks for. The technician test reads a provider
 * container instead, where the life of the returned handle decides whether a new request is made.
 */
#include "features/maintenances/presentation/maintenance_notifier.h"
#include "features/maintenances/domain/get_maintenances.h"
#include "features/maintenances/domain/maintenance_use_cases.h"
#include "features/maintenances/maintenances_providers.h"
#include "features/maintenances/presentation/maintenance_filter_notifier.h"
#include "maintenances_fixture.h"
#include "shared/kit/write_run.h"

#include <QCoroTimer>
#include <QJsonArray>

#include <deque>

namespace {

// The same id and status give the same job, so a check can rebuild the expected value, as job(9)
// does, instead of keeping the scripted one.
Maintenance job(int id, MaintenanceStatus status = MaintenanceStatus::recu) {
    Maintenance m;
    m.id = id;
    m.statut = status;
    m.deposantNom = QStringLiteral("Job %1").arg(id);
    return m;
}

// A repository answering what the test scripts, after a chosen delay, and noting what it was
// asked.
class ScriptedMaintenanceRepository final : public MaintenanceRepository {
  public:
    struct ListCall {
        int page;
        std::optional<QString> statut, priorite, search;
    };
    // delayMs lets two loads overlap: the answer is chosen when the call starts but delivered only
    // after the delay.
    struct PageAnswer {
        Result<PaginatedMaintenances> result;
        int delayMs = 0;
    };

    // Each list call takes one entry from the front. A test must push an answer before each load,
    // since front() on an empty deque is undefined.
    std::deque<PageAnswer> pages;
    QList<ListCall> listCalls;
    QList<QJsonObject> updates;
    // Answered by both create and update and kept until replaced, so a test assigns it before a
    // write whose answer it checks.
    Result<Maintenance> written = job(0);
    // Left at its default this is a success, so deletes succeed until a test assigns a failure.
    Result<void> deleted;

    QCoro::Task<Result<PaginatedMaintenances>> getMaintenances(
        int page, int, std::optional<QString> statut, std::optional<QString> priorite,
        std::optional<QString> search) override {
        // Noting the call and taking the answer both come before the first co_await. Tasks start
        // running when called, so answers are matched to loads in the order they start, not the
        // order they end.
        listCalls.append({page, statut, priorite, search});
        PageAnswer answer = pages.front();
        pages.pop_front();
        co_await QCoro::sleepFor(std::chrono::milliseconds(answer.delayMs));
        co_return answer.result;
    }
    // fromCache is set so that a test can see the flag arrive in selectedFromCache.
    QCoro::Task<Result<MaintenanceRead>> getMaintenanceById(int id) override {
        MaintenanceRead read;
        read.maintenance = job(id);
        read.fromCache = true;
        co_return read;
    }
    QCoro::Task<Result<Maintenance>> createMaintenance(QJsonObject) override { co_return written; }
    QCoro::Task<Result<Maintenance>> updateMaintenance(int, QJsonObject data) override {
        updates.append(data);
        Result<Maintenance> answer = written;
        co_return answer;
    }
    QCoro::Task<Result<void>> deleteMaintenance(int) override {
        Result<void> answer = deleted;
        co_return answer;
    }
    // Generating fails and downloading succeeds without any scripting, so one test sees a receipt
    // call end both ways.
    QCoro::Task<Result<QString>> generateReceipt(int) override { co_return fail(NetworkFailure()); }
    QCoro::Task<Result<QByteArray>> downloadReceipt(int) override { co_return QByteArray("%PDF"); }
};

// The total is given apart from the jobs because it covers more than one page: two jobs with a
// total of 10 make one page of a longer list.
PaginatedMaintenances pageOf(QList<Maintenance> jobs, int total, int page, bool fromCache = false) {
    PaginatedMaintenances p;
    p.data = std::move(jobs);
    p.total = total;
    p.page = page;
    p.fromCache = fromCache;
    return p;
}

class MaintenanceNotifierTest : public ::testing::Test {
  protected:
    // The notifier and its five use cases receive the same repository object, so whatever a test
    // scripts on repo_ reaches them all. The body runs after the member initialisers, so repo_ and
    // filters_ already exist here although they are declared below.
    MaintenanceNotifierTest() {
        auto repo = std::shared_ptr<MaintenanceRepository>(repo_);
        notifier_ = std::make_shared<MaintenanceNotifier>(MaintenanceNotifier::Dependencies{
            repo, filters_, std::make_shared<GetMaintenances>(repo),
            std::make_shared<CreateMaintenance>(repo),
            std::make_shared<UpdateMaintenanceStatus>(repo),
            std::make_shared<GenerateMaintenanceReceipt>(repo),
            std::make_shared<DownloadMaintenanceReceipt>(repo)});
    }

    std::shared_ptr<ScriptedMaintenanceRepository> repo_ =
        std::make_shared<ScriptedMaintenanceRepository>();
    std::shared_ptr<MaintenanceFilterNotifier> filters_ =
        std::make_shared<MaintenanceFilterNotifier>();
    std::shared_ptr<MaintenanceNotifier> notifier_;
};

TEST_F(MaintenanceNotifierTest, ALoadReadsTheFiltersAndAFailureKeepsTheJobsOnScreen) {
    filters_->setStatut(u"repare"_qs);
    filters_->setSearch(u"koné"_qs);
    // The page is set last: a change of status sends it back to 1, and the load would then ask for
    // page 1 instead of 2.
    filters_->setPage(2);
    repo_->pages.push_back({pageOf({job(1), job(2)}, 10, 2)});
    await(notifier_->loadMaintenances());
    ASSERT_EQ(repo_->listCalls.size(), 1);
    EXPECT_EQ(repo_->listCalls[0].page, 2);
    EXPECT_EQ(repo_->listCalls[0].statut, u"repare"_qs);
    EXPECT_EQ(repo_->listCalls[0].priorite, std::nullopt);
    EXPECT_EQ(repo_->listCalls[0].search, u"koné"_qs);
    EXPECT_EQ(notifier_->state().total, 10);
    EXPECT_EQ(notifier_->state().currentPage, 2);
    EXPECT_FALSE(notifier_->state().fromCache);

    repo_->pages.push_back({fail(NetworkFailure())});
    await(notifier_->loadMaintenances());
    EXPECT_EQ(notifier_->state().maintenances.size(), 2);
    ASSERT_TRUE(notifier_->state().error);
    EXPECT_EQ(notifier_->state().error->code(), FailureCode::network);
    // A failure has to end loading too, or the state would announce a load with none running.
    EXPECT_FALSE(notifier_->state().isLoading);

    // The next load clears the failure as it starts; a page from the cache says so.
    repo_->pages.push_back({pageOf({job(7)}, 1, 1, true), 20});
    // The call runs up to the first suspension, where the 20 ms delay holds it, so the state at
    // the start of the load can be checked before the await.
    QCoro::Task<void> loading = notifier_->loadMaintenances();
    EXPECT_FALSE(notifier_->state().error);
    EXPECT_TRUE(notifier_->state().isLoading);
    await(std::move(loading));
    EXPECT_TRUE(notifier_->state().fromCache);
    // The page shown is the one in the answer, 1, not the 2 the test last set in the filters.
    EXPECT_EQ(notifier_->state().currentPage, 1);
}

TEST_F(MaintenanceNotifierTest, AnOlderLoadAnsweringLastNeitherReplacesTheListNorEndsLoading) {
    repo_->pages.push_back({pageOf({job(1)}, 1, 1), 150});  // old filters, slow
    repo_->pages.push_back({pageOf({job(2), job(3)}, 2, 1), 30});
    // The first load is bound to the 150 ms answer and the second to the 30 ms one, so the load
    // started last ends first.
    QCoro::Task<void> older = notifier_->loadMaintenances();
    filters_->setStatut(u"livre"_qs);
    QCoro::Task<void> newer = notifier_->loadMaintenances();
    // Listening starts once both loads have begun, so only what their ends publish is recorded.
    // The listener holds this list by reference, which is why it is declared before sub.
    QList<bool> loadingSeen;
    auto sub =
        notifier_->listen([&](const MaintenanceState& s) { loadingSeen.append(s.isLoading); });
    await(std::move(newer));
    EXPECT_FALSE(notifier_->state().isLoading);
    // The older load is still waiting here. Awaiting it lets its late answer come in, and the
    // checks below show that nothing moved.
    await(std::move(older));
    EXPECT_EQ(notifier_->state().maintenances, (QList<Maintenance>{job(2), job(3)}));
    EXPECT_EQ(notifier_->state().total, 2);
    // One entry for two loads: the end of the newer one. A second entry would mean that the late
    // answer had been published.
    EXPECT_EQ(loadingSeen, QList<bool>{false});
}

// The total is followed all along: 20 from the load, 21 after the creation, 20 and 19 after two
// deletes, then 19 to the end, since a queued delete and a refused creation do not count. Only one
// page is scripted, so a write that reloaded the list would find no answer.
TEST_F(MaintenanceNotifierTest, WritesPatchThePageWithoutReloading) {
    filters_->setStatut(u"repare"_qs);
    filters_->setPage(3);
    repo_->pages.push_back({pageOf({job(1, MaintenanceStatus::repare), job(2)}, 20, 3)});
    await(notifier_->loadMaintenances());

    // The new job is recu while the list is filtered on repare at page 3. It is put first all the
    // same: a created job is not checked against the filters.
    repo_->written = job(9, MaintenanceStatus::recu);
    EXPECT_TRUE(await(notifier_->createMaintenance({{"deposant_nom", "X"}})));
    EXPECT_EQ(notifier_->state().maintenances.first(), job(9));
    EXPECT_EQ(notifier_->state().total, 21);

    repo_->written = job(2, MaintenanceStatus::livre);
    EXPECT_TRUE(await(notifier_->updateStatus(2, u"LIVRE"_qs, 1500.0, u""_qs)));
    // LIVRE in capitals is not read as livre, and recu is what goes out. The state below still
    // shows livre because it takes the job from the answer, not from the request.
    EXPECT_EQ(repo_->updates.last().value(u"statut"_qs).toString(), u"recu");
    // Index 2, since the created job 9 moved jobs 1 and 2 down by one.
    EXPECT_EQ(notifier_->state().maintenances[2], job(2, MaintenanceStatus::livre));
    EXPECT_EQ(notifier_->state().selectedMaintenance, job(2, MaintenanceStatus::livre));

    EXPECT_TRUE(await(notifier_->deleteMaintenance(42)));  // not on this page
    // The job was deleted even though this page does not show it, so the total drops from 21 to 20
    // while the three listed jobs stay.
    EXPECT_EQ(notifier_->state().total, 20);
    EXPECT_EQ(notifier_->state().maintenances.size(), 3);
    EXPECT_TRUE(await(notifier_->deleteMaintenance(9)));
    EXPECT_EQ(notifier_->state().total, 19);
    // The selection holds job 2, so deleting job 9 leaves it alone.
    EXPECT_EQ(notifier_->state().selectedMaintenance, job(2, MaintenanceStatus::livre));

    // A queued delete comes back as a failure, and writeEnding is what tells it from a refusal.
    // The job stays counted until the delete has really happened.
    repo_->deleted = fail(OfflineFailure());
    const Result<void> queued = await(notifier_->deleteMaintenance(1));
    EXPECT_EQ(writeEnding(queued), WriteEnding::queued);
    EXPECT_EQ(notifier_->state().error->code(), FailureCode::offlineQueued);
    EXPECT_EQ(notifier_->state().total, 19);
    // A failed receipt answers nullopt. The reason is found in the state's error, where it
    // replaces the one left by the queued delete.
    EXPECT_EQ(await(notifier_->generateReceipt(1)), std::nullopt);
    EXPECT_EQ(notifier_->state().error->code(), FailureCode::network);
    EXPECT_EQ(await(notifier_->downloadReceipt(1)), QByteArray("%PDF"));

    // A refusal answers the server's failure, its field messages with it.
    repo_->written = fail(ValidationFailure(u"Données invalides"_qs,
                                            {{u"deposant_nom"_qs, {u"Le nom est requis"_qs}}}));
    const Result<Maintenance> refused = await(notifier_->createMaintenance({}));
    ASSERT_EQ(writeEnding(refused), WriteEnding::refused);
    EXPECT_EQ(refused.error().fieldErrors().value(u"deposant_nom"_qs),
              QStringList{u"Le nom est requis"_qs});
    EXPECT_EQ(notifier_->state().total, 19);

    await(notifier_->loadMaintenanceById(5));
    EXPECT_EQ(notifier_->state().selectedMaintenance, job(5));
    EXPECT_TRUE(notifier_->state().selectedFromCache);
    // Opening a job leaves the earlier failure in place.
    EXPECT_TRUE(notifier_->state().error);
}

TEST(UpdateMaintenanceStatusBody, SendsWhatTheStatusChangeCarries) {
    using Changes = UpdateMaintenanceStatus::Changes;
    struct Case {
        const char* name;
        Changes changes;
        QJsonObject expected;
    };
    // In each case statut and diagnostic are present, diagnostic as a JSON null when not given,
    // while other keys appear only with a value. Empty text counts as a value for diagnostic and
    // notes but not for the depositor fields. A NaN cost is dropped because JSON has no number for
    // it.
    const Case cases[] = {
        {"nothing given", {}, {{"statut", "repare"}, {"diagnostic", QJsonValue::Null}}},
        {"empty diagnostic and notes are sent",
         {.diagnostic = u""_qs, .notes = u""_qs},
         {{"statut", "repare"}, {"diagnostic", ""}, {"notes", ""}}},
        {"cost and technician",
         {.cout = 1500.5, .technicienId = 3},
         {{"statut", "repare"},
          {"diagnostic", QJsonValue::Null},
          {"cout", 1500.5},
          {"technicien_id", 3}}},
        {"depositor fields only when not empty",
         {.deposantNom = u"Yao"_qs, .deposantService = u""_qs, .deposantTelephone = u"01"_qs},
         {{"statut", "repare"},
          {"diagnostic", QJsonValue::Null},
          {"deposant_nom", "Yao"},
          {"deposant_telephone", "01"}}},
        {"a cost that is not finite is left out",
         {.cout = std::numeric_limits<double>::quiet_NaN()},
         {{"statut", "repare"}, {"diagnostic", QJsonValue::Null}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole objects are compared, so a key sent in excess fails the case just as a missing one
        // does.
        EXPECT_EQ(UpdateMaintenanceStatus::body(MaintenanceStatus::repare, c.changes), c.expected);
    }
}

TEST(MaintenanceFilters, EachFilterGoesBackToPageOneAndResetClearsAll) {
    MaintenanceFilterNotifier filters;
    filters.setPage(4);
    filters.setStatut(u"repare"_qs);
    EXPECT_EQ(filters.state().page, 1);
    filters.setPriorite(u"haute"_qs);
    filters.setSearch(u"abc"_qs);
    filters.setPage(3);
    // Clearing a filter is a change like any other: the page goes from 3 back to 1, while priority
    // and search are kept.
    filters.setStatut(std::nullopt);
    EXPECT_EQ(filters.state(), (MaintenanceFilterState{std::nullopt, u"haute"_qs, u"abc"_qs, 1}));
    filters.setPage(3);
    EXPECT_EQ(filters.state().priorite, u"haute"_qs);
    EXPECT_EQ(filters.state().page, 3);
    filters.resetFilters();
    EXPECT_EQ(filters.state(), MaintenanceFilterState{});
}

class MaintenanceTechnicians : public MaintenancesFixture {
  protected:
    void SetUp() override {
        MaintenancesFixture::SetUp();
        // Set before a test reads the technician provider, so that its requests go to the fake
        // server.
        container_.overrideWithValue(maintenanceRemoteDataSourceProvider,
                                     std::make_shared<MaintenanceRemoteDataSource>(client()));
    }

    // Waits until the entry is no longer loading.
    static MaintenanceStructureAgentsState settled(MaintenanceStructureAgents& agents) {
        // At most 200 waits of 10 ms, about 2 seconds. After that the state is returned even if
        // still loading, so a reply that never comes shows as a failed check and not as a stuck
        // test.
        for (int i = 0; i < 200 && agents.state().isLoading; ++i) {
            await(QCoro::sleepFor(std::chrono::milliseconds(10)));
        }
        return agents.state();
    }

    // The count runs from the start of the test, so later checks expect the sum and not the latest
    // request alone.
    int requestsForTechnicians() const {
        return static_cast<int>(server_->requestsTo("GET", u"/users/technicians"_qs).size());
    }

    ProviderContainer container_;
};

TEST_F(MaintenanceTechnicians, AStructuresTechniciansAreAskedOncePerWatchAndFailuresShow) {
    {
        // Id 0 is settled at once: loading is already false without any wait, and the server has
        // seen no request.
        auto none = container_.read(maintenanceStructureAgentsProvider, 0);
        EXPECT_FALSE(none->state().isLoading);
        EXPECT_TRUE(none->state().agents.isEmpty());
        EXPECT_EQ(requestsForTechnicians(), 0);
    }
    {
        // The handle lives only to the end of this block. Its release is what makes the later read
        // of structure 7 send a second request.
        auto agents = container_.read(maintenanceStructureAgentsProvider, 7);
        const MaintenanceStructureAgentsState s = settled(*agents);
        EXPECT_FALSE(s.error);
        QList<std::optional<int>> ids;
        for (const MaintenanceStructureAgent& a : s.agents) {
            ids.append(a.id);
        }
        EXPECT_EQ(ids, (QList<std::optional<int>>{3, 6, 8, 10, 12}));
        EXPECT_EQ(s.agents[0].nomComplet, u"Koffi Yao");
        EXPECT_EQ(server_->requests().last().query,
                  (QList<QPair<QString, QString>>{{u"structure_id"_qs, u"7"_qs}}));
        // A second reader shares the entry.
        container_.read(maintenanceStructureAgentsProvider, 7);
        EXPECT_EQ(requestsForTechnicians(), 1);
    }
    // Released, then watched again: asked again.
    server_->enqueue("GET", u"/users/technicians"_qs,
                     FakeReply::json(200, QJsonObject{{"success", false}, {"data", QJsonArray{}}}));
    auto again = container_.read(maintenanceStructureAgentsProvider, 7);
    const MaintenanceStructureAgentsState refused = settled(*again);
    EXPECT_EQ(requestsForTechnicians(), 2);
    // A reply with success false gives an empty list without an error, unlike the lost connection
    // below, which sets one.
    EXPECT_TRUE(refused.agents.isEmpty());
    EXPECT_FALSE(refused.error);

    stopServer();
    // The refresh must set loading before it returns, or settled would hand back the previous
    // state at once, without the error.
    again->refresh();
    const MaintenanceStructureAgentsState lost = settled(*again);
    ASSERT_TRUE(lost.error);
    EXPECT_EQ(lost.error->code(), FailureCode::network);
}

}  // namespace
