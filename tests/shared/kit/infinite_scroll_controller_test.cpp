/*
 * Drives an infinite list through a small notifier whose page requests are recorded by a
 * ScriptedCall and answered by hand, in whatever order a test wants. loadFirst() and loadMore()
 * send their requests through the fetch function, and an accepted answer is written into the Shelf
 * through the getter and setter given to the controller. The numbers passed to answer() and args()
 * are the positions of the requests in order of sending, from 0, so late and crossed answers can
 * be played out exactly.
 */
#include "shared/kit/infinite_scroll_controller.h"
#include "core/providers/state_notifier.h"

#include "scripted_call.h"

#include <gtest/gtest.h>

namespace {

struct Shelf {
    QList<int> rows;
    bool isLoading = false;
    bool isLoadingMore = false;
    std::optional<QString> errorMessage;
    int total = 0;
    int currentPage = 1;
    int perPage = 15;
    QString other;  // a field of the owner's the controller never touches

    bool operator==(const Shelf&) const = default;
};

using ShelfPage = Result<Paginated<int>>;
using ShelfController = InfiniteScrollController<Shelf, int>;

// Items are consecutive ids: page(16, 1, 16, 2) holds the single id 16, says that 16 exist in
// total and calls itself page 2.
Paginated<int> page(int from, int count, int total, int number) {
    Paginated<int> p;
    for (int id = from; id < from + count; ++id) {
        p.items.append(id);
    }
    p.total = total;
    p.page = number;
    return p;
}

// A notifier holding a Shelf, as a feature's notifier holds its state.
class ShelfNotifier : public StateNotifier<Shelf> {
  public:
    // The controller gets pointers to the fields it may use, then a getter and a setter for the
    // whole state. Both lambdas capture this, so the controller must not outlive the notifier.
    explicit ShelfNotifier(ScriptedCall<ShelfPage>* script)
        : StateNotifier(Shelf{}),
          script_(script),
          list(
              {&Shelf::rows, &Shelf::isLoading, &Shelf::isLoadingMore, &Shelf::errorMessage,
               &Shelf::total, &Shelf::currentPage, &Shelf::perPage},
              [this]() -> const Shelf& { return state(); },
              [this](Shelf next) { setState(std::move(next)); }) {}

    ShelfController::Fetch fetch() {
        // Captures the script pointer and not the notifier, so a request can still be answered
        // after its notifier is destroyed, as the last test does.
        return [script = script_](int p) {
            return script->call({p});
        };
    }
    void setOther(const QString& text) {
        update([&text](Shelf& s) { s.other = text; });
    }

  private:
    ScriptedCall<ShelfPage>* script_;

  public:
    ShelfController list;
};

TEST(InfiniteScrollControllerTest, FurtherPagesComeOnlyWhileTheServerHasMore) {
    struct Case {
        const char* name;
        int total;
        bool fetches;
    };
    // The first page brings 15 rows. With a total of 15 nothing is left and loadMore() sends no
    // request; with 16 one row is missing, so page 2 is asked for.
    for (const Case c : {Case{"15 of 15", 15, false}, Case{"15 of 16", 16, true}}) {
        SCOPED_TRACE(c.name);
        ScriptedCall<ShelfPage> script;
        ShelfNotifier shelf(&script);
        shelf.list.loadFirst(shelf.fetch());
        script.answer(0, page(1, 15, c.total, 1));
        EXPECT_EQ(shelf.list.mayLoadMore(), c.fetches);

        shelf.list.loadMore(shelf.fetch());
        ASSERT_EQ(script.count(), c.fetches ? 2u : 1u);
        if (!c.fetches) {
            continue;
        }
        EXPECT_EQ(script.args(1), QVariantList{2});
        EXPECT_TRUE(shelf.state().isLoadingMore);
        shelf.list.loadMore(shelf.fetch());  // one page at a time
        EXPECT_EQ(script.count(), 2u);
        // One more row makes 15 + 1 = 16, equal to the total, which is what turns hasMore() off.
        script.answer(1, page(16, 1, 16, 2));
        EXPECT_EQ(shelf.state().rows.size(), 16);
        EXPECT_EQ(shelf.state().currentPage, 2);
        EXPECT_FALSE(shelf.state().isLoadingMore);
        EXPECT_FALSE(shelf.list.hasMore());
    }
}

TEST(InfiniteScrollControllerTest, AFailedPageKeepsTheListAndOnlyTouchesItsOwnFields) {
    ScriptedCall<ShelfPage> script;
    ShelfNotifier shelf(&script);
    shelf.setOther(QStringLiteral("kept"));
    shelf.list.loadFirst(shelf.fetch());
    EXPECT_TRUE(shelf.state().isLoading);
    script.answer(0, page(1, 15, 40, 1));

    shelf.list.loadMore(shelf.fetch());
    // The failed page leaves currentPage at 1, so the next loadMore() asks for 1 + 1 = 2 again
    // rather than skipping to 3.
    script.answer(1, fail(ServerFailure(QStringLiteral("Panne"))));
    EXPECT_EQ(shelf.state().rows.size(), 15);
    EXPECT_EQ(shelf.state().currentPage, 1);
    EXPECT_EQ(shelf.state().errorMessage, QStringLiteral("Panne"));
    EXPECT_FALSE(shelf.state().isLoadingMore);
    EXPECT_EQ(shelf.state().other, QStringLiteral("kept"));

    // Scrolling near the end again retries the same page; a first page clears the error.
    shelf.list.loadMore(shelf.fetch());
    EXPECT_EQ(script.args(2), QVariantList{2});
    script.answer(2, page(16, 15, 40, 2));
    EXPECT_EQ(shelf.state().rows.size(), 30);
    shelf.list.loadFirst(shelf.fetch());
    EXPECT_FALSE(shelf.state().errorMessage);
}

TEST(InfiniteScrollControllerTest, NoLateAnswerReplacesOrExtendsANewerList) {
    ScriptedCall<ShelfPage> script;
    ShelfNotifier shelf(&script);
    shelf.list.loadFirst(shelf.fetch());  // 0: answers last
    shelf.list.loadFirst(shelf.fetch());  // 1
    script.answer(1, page(1, 15, 40, 1));
    EXPECT_FALSE(shelf.state().isLoading);
    // The older request answers last, with ids from 100 and a total of 90; neither may show up in
    // the list.
    script.answer(0, page(100, 15, 90, 1));
    EXPECT_EQ(shelf.state().rows.first(), 1);
    EXPECT_EQ(shelf.state().total, 40);

    // A further page of a list that was then loaded again is dropped.
    shelf.list.loadMore(shelf.fetch());   // 2
    shelf.list.loadFirst(shelf.fetch());  // 3
    // The flag drops as soon as the new first load starts, since the answer to request 2 will be
    // ignored and could not clear it.
    EXPECT_FALSE(shelf.state().isLoadingMore);
    script.answer(3, page(1, 15, 40, 1));
    script.answer(2, page(500, 15, 40, 2));
    EXPECT_EQ(shelf.state().rows.size(), 15);
    EXPECT_EQ(shelf.state().currentPage, 1);

    // After invalidate() (another user), nothing in flight lands.
    shelf.list.loadMore(shelf.fetch());  // 4
    shelf.list.invalidate();
    script.answer(4, page(16, 15, 40, 2));
    EXPECT_EQ(shelf.state().rows.size(), 15);
}

TEST(InfiniteScrollControllerTest, AFurtherPageIsAskedOnlyForTheNewestListShown) {
    struct Case {
        const char* name;
        std::optional<ShelfPage> reload;  // the answer to loading the list again; none: coming
        bool grows;
        int rows;
    };
    const Case cases[] = {
        {"while the list is loaded again", std::nullopt, false, 15},
        {"after loading it again failed", ShelfPage(fail(ServerFailure(QStringLiteral("Panne")))),
         false, 30},
        {"once loaded again", page(1, 15, 40, 1), true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCall<ShelfPage> script;
        ShelfNotifier shelf(&script);
        shelf.list.loadFirst(shelf.fetch());
        script.answer(0, page(1, 15, 40, 1));
        shelf.list.loadMore(shelf.fetch());
        script.answer(1, page(16, 15, 40, 2));
        ASSERT_EQ(shelf.state().rows.size(), 30);

        shelf.list.loadFirst(shelf.fetch());  // 2
        if (c.reload) {
            script.answer(2, *c.reload);
        }
        EXPECT_EQ(shelf.list.mayLoadMore(), c.grows);
        shelf.list.loadMore(shelf.fetch());
        // Requests 0 to 2 are the first page, the second page and the reload; a fourth exists only
        // where growing is allowed.
        EXPECT_EQ(script.count(), c.grows ? 4u : 3u);
        if (c.grows) {
            // Page 2 and not 3: the reload put currentPage back to 1 although 30 rows had been
            // shown before.
            EXPECT_EQ(script.args(3), QVariantList{2});
            script.answer(3, page(16, 15, 40, 2));
        }
        if (!c.reload) {
            script.answer(2, page(1, 15, 40, 1));
        }
        // Reached only if the count above was already wrong, as EXPECT_EQ lets the test go on; the
        // extra page then shows in the row count too.
        if (!c.grows && script.count() > 3) {
            script.answer(3, page(31, 10, 40, 3));  // page 3 of the older list
        }
        EXPECT_EQ(shelf.state().rows.size(), c.rows);
    }
}

TEST(InfiniteScrollControllerTest, AnAnswerAfterTheOwnerWentIsIgnored) {
    ScriptedCall<ShelfPage> script;
    auto shelf = std::make_unique<ShelfNotifier>(&script);
    shelf->list.loadFirst(shelf->fetch());
    shelf.reset();
    script.answer(0, page(1, 15, 40, 1));  // no crash, nothing written
    SUCCEED();
}

}  // namespace
