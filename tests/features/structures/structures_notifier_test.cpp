/*
 * Drives a StructuresNotifier and the list it holds against a repository that answers from fields
 * set by the test, so no server takes part. A test scripts the answers first, awaits a task of the
 * notifier, then compares the notifier's state with the calls the repository counted. The fixture
 * builds a new pair for each test, so the counters start at zero. Work that the notifier starts
 * without making the caller wait for it needs settle() before the counters are read.
 */
#include "features/structures/presentation/structures_notifier.h"
#include "features/structures/domain/structure_repository.h"
#include "support/coro.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A repository answering from scripted values, counting the calls.
class ScriptedStructures : public StructureRepository {
  public:
    QCoro::Task<Result<PaginatedStructures>> getStructures(int page, int perPage,
                                                           StructureFilters filters) override {
        // The call is counted and its arguments kept before the failure is looked at, so a refused
        // listing shows in the counters as well.
        ++listCalls;
        lastFilters = filters;
        lastPage = page;
        if (listFailure) {
            co_return fail(ServerFailure(*listFailure));
        }
        PaginatedStructures out;
        out.total = total;
        out.page = page;
        // Changes only the page size reported; the rows below are still cut by the size asked for.
        out.perPage = answeredPerPage.value_or(perPage);
        // Builds the rows that fall on the page, with ids running on from page to page. With 31 in
        // total at 15 a page, page 3 holds 31 - 30 = 1 row, of id 31; page 4 would give -14,
        // raised to 0, so an empty page rather than an error.
        for (int i = 0; i < std::min(perPage, std::max(0, total - (page - 1) * perPage)); ++i) {
            Structure s;
            s.id = (page - 1) * perPage + i + 1;
            out.items.append(s);
        }
        co_return out;
    }
    QCoro::Task<Result<QList<StructureRegion>>> getRegions() override {
        co_return QList<StructureRegion>{};
    }
    QCoro::Task<Result<StructureStats>> getStats() override {
        ++statsCalls;
        if (statsFail) {
            // A fixed text, different from the listing failures the tests set, so a test can tell
            // if it ever reaches the error text.
            co_return fail(ServerFailure(QStringLiteral("stats")));
        }
        StructureStats stats;
        stats.total = total;
        co_return stats;
    }
    QCoro::Task<Result<Structure>> createStructure(Structure structure) override {
        ++creates;
        if (writeFailure) {
            co_return fail(ServerFailure(*writeFailure));
        }
        // Stands for the id a server gives on creation; a test that sees 99 knows it got the
        // stored structure and not the one it sent.
        structure.id = 99;
        co_return structure;
    }
    QCoro::Task<Result<Structure>> updateStructure(Structure structure) override {
        ++updates;
        if (writeFailure) {
            co_return fail(ServerFailure(*writeFailure));
        }
        co_return structure;
    }
    QCoro::Task<Result<void>> deleteStructure(int) override {
        if (writeFailure) {
            co_return fail(ServerFailure(*writeFailure));
        }
        co_return ok();
    }
    QCoro::Task<Result<StructureImportReport>> importStructures(QByteArray, QString) override {
        co_return StructureImportReport{};
    }
    QCoro::Task<Result<QByteArray>> downloadTemplate() override { co_return QByteArray("t"); }
    QCoro::Task<Result<QByteArray>> downloadExport(QString format,
                                                   StructureFilters filters) override {
        exportFormat = format;
        // Shared with getStructures: the field holds the filters of whichever of the two was
        // called last.
        lastFilters = filters;
        co_return QByteArray("e");
    }

    int total = 31;
    std::optional<int> answeredPerPage;
    std::optional<QString> listFailure;
    std::optional<QString> writeFailure;
    bool statsFail = false;
    int listCalls = 0;
    int statsCalls = 0;
    int creates = 0;
    int updates = 0;
    int lastPage = 0;
    StructureFilters lastFilters;
    QString exportFormat;
};

class StructuresNotifierTest : public ::testing::Test {
  protected:
    // Runs the event loop for tasks nobody awaits, then once more for what those tasks posted.
    void settle() {
        QTest::qWait(1);
        QCoreApplication::processEvents();
    }
    std::shared_ptr<ScriptedStructures> repo_ = std::make_shared<ScriptedStructures>();
    // Built from repo_, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    std::shared_ptr<StructuresNotifier> notifier_ = std::make_shared<StructuresNotifier>(repo_);
};

TEST_F(StructuresNotifierTest, PagesClampToTheLastAndTheFirst) {
    await(notifier_->load());
    const auto& list = notifier_->list();
    EXPECT_EQ(list->state().pageCount(), 3);  // 31 at 15 a page
    struct Case {
        int asked;
        int shown;
    };
    // The order counts: the last case leaves page 2 shown, which the check after the loop relies
    // on. Page 5 falls back to 3 because 31 rows at 15 a page need three pages; 0 and -2 are
    // raised to 1.
    for (const Case c : {Case{5, 3}, Case{0, 1}, Case{-2, 1}, Case{2, 2}}) {
        await(list->goToPage(c.asked));
        EXPECT_EQ(list->state().page, c.shown) << c.asked;
    }
    const int calls = repo_->listCalls;
    await(list->goToPage(2));  // the page shown: nothing asked
    EXPECT_EQ(repo_->listCalls, calls);

    // With no rows at all, the page shown is still 1, not 0.
    repo_->total = 0;
    await(notifier_->load());
    await(list->goToPage(4));
    EXPECT_EQ(list->state().page, 1);
}

TEST_F(StructuresNotifierTest, TheServersPageSizeIsKept) {
    // The server answers 20 whatever it was asked, and the count of pages must follow its figure:
    // 31 rows make two pages of 20, where 15 a page made three.
    repo_->answeredPerPage = 20;
    await(notifier_->load());
    EXPECT_EQ(notifier_->list()->state().perPage, 20);
    EXPECT_EQ(notifier_->list()->state().pageCount(), 2);
}

TEST_F(StructuresNotifierTest, ASaveReloadsThePageAndTheFiguresAndIsDoneBeforeItAnswers) {
    Structure fresh;
    fresh.code = QStringLiteral("ETB-7");
    // Starts as true so that the check below fails if the line that reads the state is never
    // reached.
    bool savingWhenAnswered = true;
    // The state is read inside the coroutine, right after the save answers, before anything else
    // can run and hide a flag cleared too late. The lambda lives until the end of this full
    // expression, so its captures stay valid while await runs the task.
    const Result<Structure> created = await([&]() -> QCoro::Task<Result<Structure>> {
        Result<Structure> saved = co_await notifier_->save(fresh);
        savingWhenAnswered = notifier_->state().isSaving;
        co_return saved;
    }());
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id, 99);  // as the server stored it
    EXPECT_FALSE(savingWhenAnswered);
    EXPECT_EQ(repo_->creates, 1);
    // The save answers without waiting for the reloads, so the loop has to run before they are
    // counted.
    settle();
    EXPECT_EQ(repo_->listCalls, 1);
    EXPECT_EQ(repo_->statsCalls, 1);

    // An id is what turns the same save() into an update instead of a creation.
    fresh.id = 4;
    EXPECT_TRUE(await(notifier_->save(fresh)));
    EXPECT_EQ(repo_->updates, 1);

    repo_->writeFailure = QStringLiteral("Code déjà pris");
    const Result<Structure> refused = await(notifier_->save(fresh));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), QStringLiteral("Code déjà pris"));
    EXPECT_EQ(notifier_->state().errorMessage, QStringLiteral("Code déjà pris"));
    EXPECT_FALSE(notifier_->state().isSaving);
}

TEST_F(StructuresNotifierTest, FailuresLandInTheErrorTextExceptTheFigures) {
    await(notifier_->loadStats());
    // Loads figures once while that still works, so there is something to keep when the next
    // attempt fails.
    ASSERT_TRUE(notifier_->state().stats);
    repo_->statsFail = true;
    repo_->listFailure = QStringLiteral("Erreur lors du chargement des structures");
    await(notifier_->load());
    EXPECT_EQ(notifier_->state().errorMessage, *repo_->listFailure);
    await(notifier_->loadStats());
    EXPECT_TRUE(notifier_->state().stats);  // the previous figures stay
    // The text is still the listing's: the failed figures neither replaced nor cleared it.
    EXPECT_EQ(notifier_->state().errorMessage, *repo_->listFailure);
    // A failed archiving after a failed listing: the archiving's text.
    repo_->writeFailure = QStringLiteral("Refusé");
    const Result<void> archived = await(notifier_->remove(3));
    ASSERT_FALSE(archived);
    EXPECT_EQ(archived.error().message(), QStringLiteral("Refusé"));
    EXPECT_EQ(notifier_->state().errorMessage, QStringLiteral("Refusé"));
}

TEST_F(StructuresNotifierTest, TheExportCoversTheFiltersOfEveryPage) {
    // Sets a type and the inactive status while leaving the first filter unset.
    await(notifier_->list()->setFilters({std::nullopt, QStringLiteral("dren"), false}));
    const auto bytes = await(notifier_->downloadExport(QStringLiteral("csv")));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(repo_->exportFormat, QStringLiteral("csv"));
    EXPECT_EQ(repo_->lastFilters.type, QStringLiteral("dren"));
    EXPECT_EQ(repo_->lastFilters.actif, false);
    EXPECT_FALSE(notifier_->state().isDownloading);
}

}  // namespace
