/*
 * Drives a paged list controller through loads whose answers the test gives by hand, in whatever
 * order it likes. make() wires the controller's fetch to the fixture's script, so each load
 * becomes a numbered call holding search, type and page. The tests start loads, check those
 * arguments, answer by index and then read state(). An index follows the order in which loads
 * started, not the order in which they are answered.
 */
#include "shared/kit/paged_list_controller.h"

#include "scripted_call.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int id = 0;
    QString name;
    bool operator==(const Row&) const = default;
};

// Equality compares the optionals themselves, so an unset field differs from one set to an empty
// string.
struct RowFilters {
    std::optional<QString> search;
    std::optional<QString> type;
    bool operator==(const RowFilters&) const = default;
};

using Controller = PagedListController<Row, RowFilters>;
using Page = Result<Paginated<Row>>;

// Names follow from the ids: page({7}, 1, 1) holds one row, 7 with "r7". The tests leave perPage
// at 0, so the page counts they expect rest on the 5 given in make().
Paginated<Row> page(QList<int> ids, int total, int number, int perPage = 0) {
    Paginated<Row> p;
    for (int id : ids) {
        p.items.append(Row{id, QStringLiteral("r%1").arg(id)});
    }
    p.total = total;
    p.page = number;
    p.perPage = perPage;
    return p;
}

class PagedListControllerTest : public ::testing::Test {
  protected:
    std::shared_ptr<Controller> make(RowFilters initial = {}) {
        return std::make_shared<Controller>(
            [this](RowFilters f, int p) {
                // An unset filter is recorded as an empty string, so the script's arguments cannot
                // tell the two apart; state().filters can.
                return script.call({f.search.value_or(QString()), f.type.value_or(QString()), p});
            },
            [](const Row& r) { return ListKey(r.id); }, 5, initial);
    }
    ScriptedCall<Page> script;
};

TEST_F(PagedListControllerTest, ALateAnswerForOldFiltersNeverWinsAndOnlyTheLatestLoadEndsLoading) {
    auto list = make();
    list->load(1);
    list->updateFilters([](RowFilters& f) { f.search = QStringLiteral("ab"); });
    ASSERT_EQ(script.count(), 2u);
    EXPECT_EQ(script.args(1), (QVariantList{QStringLiteral("ab"), QString(), 1}));

    // The newer call is answered first and ends the loading with its one row; the three rows of
    // call 0 must not replace it.
    script.answer(1, page({7}, 1, 1));
    EXPECT_FALSE(list->state().isLoading);
    EXPECT_EQ(list->state().items, (QList<Row>{{7, QStringLiteral("r7")}}));
    script.answer(0, page({1, 2, 3}, 3, 1));  // the first load answers last: dropped
    EXPECT_EQ(list->state().items.size(), 1);
    EXPECT_EQ(list->state().filters.search, QStringLiteral("ab"));
}

TEST_F(PagedListControllerTest, AnOlderLoadAnsweringFirstLeavesTheNewerOneLoading) {
    auto list = make();
    list->load(1);
    list->reload();
    list->load(2);
    script.answer(0, page({1}, 12, 1));
    EXPECT_TRUE(list->state().isLoading);
    EXPECT_TRUE(list->state().items.isEmpty());
    // Call 1 is left unanswered: the latest load decides alone, so its failure ends the loading
    // and becomes the error.
    script.answer(2, fail(NetworkFailure{}));
    EXPECT_FALSE(list->state().isLoading);
    ASSERT_TRUE(list->state().error.has_value());
    EXPECT_EQ(list->state().error->code(), FailureCode::network);
}

TEST_F(PagedListControllerTest, AFailureKeepsTheItemsAndTheNextLoadClearsIt) {
    auto list = make();
    list->load(1);
    script.answer(0, page({1, 2}, 2, 1));
    list->reload();
    script.answer(1, fail(ServerFailure(QStringLiteral("boom"))));
    EXPECT_EQ(list->state().items.size(), 2);
    EXPECT_EQ(list->state().error->message(), QStringLiteral("boom"));
    // This reload gets no answer: the error goes when a load starts, not when one succeeds.
    list->reload();
    EXPECT_FALSE(list->state().error.has_value());
    EXPECT_TRUE(list->state().isLoading);
}

TEST_F(PagedListControllerTest, APagePastTheLastLoadsTheLastPage) {
    auto list = make();
    list->load(4);
    script.answer(0, page({}, 12, 4));  // 12 items in pages of 5: 3 pages
    // The empty page with a total of 12 makes the controller ask again by itself, for page 3, and
    // it stays loading until that second call is answered.
    ASSERT_EQ(script.count(), 2u);
    EXPECT_EQ(script.args(1).at(2).toInt(), 3);
    EXPECT_TRUE(list->state().isLoading);
    script.answer(1, page({11, 12}, 12, 3));
    EXPECT_EQ(list->state().page, 3);
    EXPECT_EQ(list->state().items.size(), 2);
    EXPECT_FALSE(list->state().isLoading);
}

TEST_F(PagedListControllerTest, RemovingTheLastItemOfTheLastPageGoesBackOnePage) {
    auto list = make();
    list->load(3);
    script.answer(0, page({11}, 11, 3));
    // Page 3 of 11 items holds one row (5 + 5 + 1). Without it the total is 10, which fills two
    // pages, so page 2 is asked for.
    list->remove(11);
    EXPECT_EQ(list->state().total, 10);
    ASSERT_EQ(script.count(), 2u);
    EXPECT_EQ(script.args(1).at(2).toInt(), 2);
}

TEST_F(PagedListControllerTest, WritesPatchThePageInPlace) {
    auto list = make();
    list->load(1);
    script.answer(0, page({1, 2, 3}, 8, 1));
    // The replacement leaves the total at 8, the prepend makes it 9 and the two removals bring it
    // to 7. No write here starts a load, hence the single call at the end.
    list->replace(Row{2, QStringLiteral("renamed")});
    list->prepend(Row{9, QStringLiteral("new")});
    list->remove(1);
    list->remove(42);  // on another page: only the total changes
    const QList<Row> expected{
        {9, QStringLiteral("new")}, {2, QStringLiteral("renamed")}, {3, QStringLiteral("r3")}};
    EXPECT_EQ(list->state().items, expected);
    EXPECT_EQ(list->state().total, 7);
    EXPECT_EQ(script.count(), 1u);
}

TEST_F(PagedListControllerTest, FiltersLoadPageOneAndEqualFiltersLoadNothing) {
    auto list = make();
    list->load(2);
    script.answer(0, page({6}, 12, 2));
    list->updateFilters([](RowFilters& f) { f.type = QStringLiteral("dren"); });
    EXPECT_EQ(script.args(1), (QVariantList{QString(), QStringLiteral("dren"), 1}));
    // Equal to the filters set just above, so it starts nothing even though call 1 is still
    // waiting.
    list->setFilters(RowFilters{std::nullopt, QStringLiteral("dren")});
    list->goToPage(1);  // already there once the answer comes: nothing
    script.answer(1, page({1}, 1, 1));
    list->goToPage(1);
    list->goToPage(9);  // clamped to the one page there is
    EXPECT_EQ(script.count(), 2u);
}

TEST_F(PagedListControllerTest, ResetGoesBackToTheFirstStateAndDropsLoadsInFlight) {
    auto list = make(RowFilters{std::nullopt, QStringLiteral("service")});
    list->updateFilters([](RowFilters& f) { f.search = QStringLiteral("x"); });
    // Read after the filter change, so that the difference checked below comes from reset() alone.
    const quint64 epoch = list->epoch();
    list->reset();
    EXPECT_NE(list->epoch(), epoch);
    script.answer(0, page({1}, 1, 1));
    EXPECT_TRUE(list->state().items.isEmpty());
    EXPECT_FALSE(list->state().isLoading);
    EXPECT_EQ(list->state().filters, (RowFilters{std::nullopt, QStringLiteral("service")}));
    EXPECT_EQ(list->state().perPage, 5);
}

TEST_F(PagedListControllerTest, AnAnswerAfterTheControllerWentIsIgnored) {
    auto list = make();
    list->load(1);
    // Lets go of the test's reference while call 0 waits. The script belongs to the fixture, so it
    // can still answer.
    list.reset();
    script.answer(0, page({1}, 1, 1));  // no crash, nothing to update
    SUCCEED();
}

TEST(PagedListState, PageCountIsAtLeastOne) {
    struct Case {
        int total, perPage, pages;
    };
    // 6 items in pages of 5 round up to 2 pages. No items still make one page, and a perPage of 0
    // gives 1 instead of a division by zero.
    for (const Case c :
         {Case{0, 5, 1}, Case{5, 5, 1}, Case{6, 5, 2}, Case{12, 5, 3}, Case{7, 0, 1}}) {
        PagedListState<Row, RowFilters> s;
        s.total = c.total;
        s.perPage = c.perPage;
        EXPECT_EQ(s.pageCount(), c.pages) << c.total << "/" << c.perPage;
    }
}

}  // namespace
