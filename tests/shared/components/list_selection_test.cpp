/*
 * Checks a list's set of selected keys: the order it keeps, when it emits its changed signal, and
 * how it sums up a page as a check state. The selection deals in keys and not rows, so a page is
 * handed over as a list of keys with the call. Signals are counted by a spy attached after the
 * starting keys are in, so only the change under test is counted.
 */
#include "shared/components/list_selection.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ListSelection, KeepsKeysInTheOrderTheyWereSelected) {
    ListSelection selection;
    selection.select(7);
    selection.select(3);
    selection.toggle(9);
    selection.select(7);  // already there: stays first
    EXPECT_EQ(selection.keys(), (QList<ListKey>{7, 3, 9}));
    selection.deselect(3);
    // A key that comes back goes to the end, not to its old place: {7, 9} plus 3 gives {7, 9, 3}.
    selection.toggle(3);
    EXPECT_EQ(selection.keys(), (QList<ListKey>{7, 9, 3}));
    EXPECT_TRUE(selection.contains(9));
    EXPECT_FALSE(selection.contains(4));
    EXPECT_EQ(selection.count(), 3);
}

TEST(ListSelection, SignalsOnlyRealChanges) {
    struct Case {
        const char* name;
        std::function<void(ListSelection&)> change;
        QList<ListKey> keys;
        int signalCount;
    };
    const Case cases[] = {
        {"select a new key", [](ListSelection& s) { s.select(5); }, {1, 2, 5}, 1},
        {"select a selected key", [](ListSelection& s) { s.select(2); }, {1, 2}, 0},
        {"deselect an absent key", [](ListSelection& s) { s.deselect(8); }, {1, 2}, 0},
        {"a page adds its new keys after the others, once",
         [](ListSelection& s) {
             // Key 2 is already selected, so only 3 and 4 are appended, and the two together cost
             // one signal.
             s.selectPage({2, 3, 4}, true);
         },
         {1, 2, 3, 4},
         1},
        {"a page off removes only its keys",
         [](ListSelection& s) {
             s.selectPage({2, 9}, false);
         },
         {1},
         1},
        {"a page off with none of its keys selected",
         [](ListSelection& s) {
             s.selectPage({8, 9}, false);
         },
         {1, 2},
         0},
        {"clear", [](ListSelection& s) { s.clear(); }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListSelection selection;
        selection.select(1);
        selection.select(2);
        QSignalSpy changed(&selection, &ListSelection::changed);
        c.change(selection);
        EXPECT_EQ(selection.keys(), c.keys);
        EXPECT_EQ(changed.count(), c.signalCount);
        for (const ListKey key : c.keys) {
            EXPECT_TRUE(selection.contains(key));
        }
    }
    // Clearing what is already empty changes nothing, so it must stay silent.
    ListSelection empty;
    QSignalSpy changed(&empty, &ListSelection::changed);
    empty.clear();
    EXPECT_EQ(changed.count(), 0);
}

TEST(ListSelection, TellsHowMuchOfAPageIsSelected) {
    ListSelection selection;
    selection.selectPage({1, 2, 40}, true);
    struct Case {
        QList<ListKey> page;
        Qt::CheckState state;
    };
    // Selected are 1, 2 and 40. An empty page must read as unchecked, although "none of its keys
    // is missing" holds for it too.
    for (const Case& c : {Case{{1, 2}, Qt::Checked}, Case{{1, 2, 3}, Qt::PartiallyChecked},
                          Case{{3, 4}, Qt::Unchecked}, Case{{}, Qt::Unchecked}}) {
        SCOPED_TRACE(c.page.size());
        EXPECT_EQ(selection.stateOf(c.page), c.state);
    }
}

}  // namespace
