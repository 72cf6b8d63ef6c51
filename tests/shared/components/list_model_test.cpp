/*
 * Checks which signals ListModel sends for each kind of change, since views repaint or start over
 * according to them. Each signal test loads a first page, attaches its spies only then, makes the
 * change and compares the signals and the resulting items. The last test covers ticking, where the
 * model and the list's selection work together.
 */
#include "list_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The rows each dataChanged signal covered, as "first-last".
QStringList changedRanges(const QSignalSpy& spy) {
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        // The first two arguments of dataChanged are the top left and bottom right cells. Only
        // their rows are kept here; columns are checked separately where they matter.
        const auto from = args[0].value<QModelIndex>();
        const auto to = args[1].value<QModelIndex>();
        out << QStringLiteral("%1-%2").arg(from.row()).arg(to.row());
    }
    return out;
}

// Setting a page with the same keys in the same order must give one dataChanged per run of changed
// rows. Any difference in keys, order or length must give one reset and no dataChanged.
TEST(ListModel, SameKeysAgainRepaintOnlyTheChangedRows) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Person>&)> change;
        QStringList ranges;
        bool reset;
    };
    // Ranges are rows counted from 0, so p[3] is the person with id 4. Changing rows 0, 1 and 5
    // gives "0-1" and "5-5": neighbours are joined, and the unchanged rows 2 to 4 split the runs.
    const Case cases[] = {
        {"nothing changed", [](std::vector<Person>&) {}, {}, false},
        {"one item changed",
         [](std::vector<Person>& p) { p[3].active = !p[3].active; },
         {"3-3"},
         false},
        {"two runs of changed items",
         [](std::vector<Person>& p) {
             p[0].name = "A";
             p[1].name = "B";
             p[5].name = "F";
         },
         {"0-1", "5-5"},
         false},
        {"another order", [](std::vector<Person>& p) { std::swap(p[0], p[1]); }, {}, true},
        {"another page", [](std::vector<Person>& p) { p = people(100, 6); }, {}, true},
        {"one item fewer", [](std::vector<Person>& p) { p.pop_back(); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleList list;
        list.model->setItems(people(1, 6));
        // Attached after the first setItems(), so the signals of that load are not counted.
        QSignalSpy changed(list.model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(list.model, &QAbstractItemModel::modelReset);
        std::vector<Person> next = people(1, 6);
        c.change(next);
        list.model->setItems(next);
        EXPECT_EQ(changedRanges(changed), c.ranges);
        EXPECT_EQ(reset.count(), c.reset ? 1 : 0);
        EXPECT_EQ(list.model->items(), next);
    }
}

// extendItems() keeps the existing rows when the new list begins with the same keys in the same
// order, and inserts only the tail. Otherwise it falls back to a reset.
TEST(ListModel, AGrowingListAddsOnlyTheNewRows) {
    struct Case {
        const char* name;
        std::vector<Person> next;
        int inserted;  // rows inserted at the end; -1 when the model starts again
        QStringList ranges;
    };
    // Mixes both effects: a changed row in the part already loaded and three new rows after it, so
    // a dataChanged and an insertion are both due.
    std::vector<Person> grown = people(1, 9);
    grown[1].name = QStringLiteral("Changée");
    std::vector<Person> reordered = people(1, 9);
    std::swap(reordered[0], reordered[1]);
    const Case cases[] = {
        {"a further page", people(1, 9), 3, {}},
        {"a further page and a changed row", grown, 3, {"1-1"}},
        {"the start differs", reordered, -1, {}},
        {"no longer", people(1, 6), -1, {}},
        {"another list", people(50, 9), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleList list;
        list.model->setItems(people(1, 6));
        QSignalSpy changed(list.model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(list.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(list.model, &QAbstractItemModel::rowsInserted);
        list.model->extendItems(c.next);
        EXPECT_EQ(list.model->items(), c.next);
        EXPECT_EQ(changedRanges(changed), c.ranges);
        if (c.inserted < 0) {
            EXPECT_EQ(inserted.count(), 0);
            // A negative count covers two outcomes. The list equal to the one already loaded
            // causes no signal at all, while a differing start causes one reset.
            EXPECT_EQ(reset.count(), c.next == people(1, 6) ? 0 : 1);
            continue;
        }
        EXPECT_EQ(reset.count(), 0);
        ASSERT_EQ(inserted.count(), 1);
        // rowsInserted carries the parent, the first row and the last row. Six rows were there, so
        // three more take rows 6 to 6 + 3 - 1 = 8, and key 9 is found at row 8.
        EXPECT_EQ(inserted[0][1].toInt(), 6);
        EXPECT_EQ(inserted[0][2].toInt(), 6 + c.inserted - 1);
        EXPECT_EQ(list.model->rowOf(9), 8);
    }
}

// The steps build on each other. Keys 1 2 3 4 5 become 1 3 4 5 after the removal and 9 1 3 4 5
// after the insertion, which gives the rows expected below.
TEST(ListModel, ChangesOneItemByKeyWithoutTouchingTheOthers) {
    PeopleList list;
    list.model->setItems(people(1, 5));
    QSignalSpy changed(list.model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(list.model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(list.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list.model, &QAbstractItemModel::rowsRemoved);

    Person renamed = people(3, 1)[0];
    renamed.name = QStringLiteral("Renommée");
    EXPECT_TRUE(list.model->update(renamed));
    EXPECT_EQ(changedRanges(changed), QStringList{"2-2"});
    // The range must reach the last column, because one item feeds every cell of its row.
    EXPECT_EQ(changed[0][1].value<QModelIndex>().column(), list.model->columnCount() - 1);
    EXPECT_EQ(list.model->index(2, nameColumn).data().toString(), QStringLiteral("Renommée"));
    EXPECT_FALSE(list.model->update(people(42, 1)[0])) << "not on this page";

    // Takes a key, not a row: key 2 sits at row 1, which is what the signal reports.
    EXPECT_TRUE(list.model->remove(2));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(list.model->rowOf(3), 1) << "later rows move up";
    EXPECT_EQ(list.model->rowOf(2), -1);
    EXPECT_FALSE(list.model->remove(2));

    list.model->insert(0, people(9, 1)[0]);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(list.model->rowOf(9), 0);
    EXPECT_EQ(list.model->rowOf(5), 4);
    // Must stop the test when it fails, since the next line dereferences the result.
    ASSERT_NE(list.model->find(3), nullptr);
    EXPECT_EQ(list.model->find(3)->name, QStringLiteral("Renommée"));
    // No step may fall back to a reset, which would make attached views drop their current item.
    EXPECT_EQ(reset.count(), 0);
}

TEST(ListModel, PageCheckStateCountsOnlyCheckableItems) {
    PeopleList list;
    std::vector<Person> people4 = people(1, 4);
    // The person with id 4 becomes the one that may not be ticked.
    people4[3].manageable = false;
    const QList<Person> page(people4.begin(), people4.end());  // a state's list
    list.model->setItems(page);
    EXPECT_EQ(list.model->checkableKeys(), (QList<ListKey>{1, 2, 3}));
    list.selection.select(1);
    // One of the three checkable keys is selected, hence partial.
    EXPECT_EQ(list.model->pageState(), Qt::PartiallyChecked);
    list.model->selectPage(true);
    // Fully checked although key 4 is not selected, because the state weighs only keys 1 to 3.
    EXPECT_EQ(list.model->pageState(), Qt::Checked);
    EXPECT_FALSE(list.selection.contains(4)) << "an item that may not be ticked stays out";
    // Takes a row, so the key is translated first. Key 3 was ticked by selectPage(), so this
    // unticks it; for key 4 the same call must change nothing.
    list.model->toggleSelected(list.model->rowOf(3));
    EXPECT_FALSE(list.selection.contains(3));
    list.model->toggleSelected(list.model->rowOf(4));
    EXPECT_FALSE(list.selection.contains(4));
}

}  // namespace
