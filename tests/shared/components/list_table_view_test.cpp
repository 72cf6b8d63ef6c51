/*
 * Drives the list's table and card views with simulated mouse, keyboard and tooltip events, then
 * checks callbacks, selection, repainted rows and pixels. A typical test fills a model, shows the
 * view, finds a point through the delegate's zones, sends an event there and lets queued work run
 * with settle() before it reads the results. Points come from laid-out cell rectangles, so the
 * view has to be shown before they are taken. Callbacks for opening and for buttons arrive after
 * the event that caused them, while ticks reach the selection at once.
 */
#include "shared/components/list_cell_delegate.h"
#include "shared/components/list_header.h"

#include "list_fixture.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using Kind = ListZone::Kind;
using TableCounter = CountingDelegate<ListCellDelegate, ListTableView>;

// Rows 1 to n; the fourth may not be managed (no check box, switch or delete for it).
std::vector<Person> page(int count = 8) {
    std::vector<Person> items = people(1, count);
    // Guards the index below: a page of three or fewer has no fourth row to lock.
    if (count > 3) {
        items[3].manageable = false;
    }
    return items;
}

// Finds a zone by asking the delegate for the zones of the cell as it is laid out now, so the
// result goes stale when the table is resized or scrolled. A negative part matches any part, and
// the first match wins. Without a match the caller gets a default zone with an invalid rectangle.
ListZone zoneOf(ListTableView* table, int row, int column, Kind kind, int part = -1) {
    const QModelIndex index = table->model()->index(row, column);
    for (const ListZone& zone : table->cellDelegate()->zones(table->visualRect(index), index)) {
        if (zone.kind == kind && (part < 0 || zone.part == part)) {
            return zone;
        }
    }
    return {};
}

QPoint pointOf(ListTableView* table, int row, int column, Kind kind, int part = -1) {
    // Kind::none stands for the cell itself, so the point is the cell's centre and no zone is
    // looked up.
    if (kind == Kind::none) {
        return table->visualRect(table->model()->index(row, column)).center();
    }
    const ListZone zone = zoneOf(table, row, column, kind, part);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a point. A missing zone fails the test, but the click still goes out.
    EXPECT_TRUE(zone.rect.isValid()) << "no such zone in row " << row << " column " << column;
    return zone.rect.center();
}

TEST(ListTableView, ClicksReachTheRightCallbackWithTheRightItem) {
    struct Case {
        const char* name;
        int row;
        int column;
        Kind kind;
        int part;
        QStringList calls;
        QList<ListKey> selected;
    };
    // Ids start at 1 and rows at 0, so row 1 opens item 2 and row 6 opens item 7. The two disabled
    // cases use row 3, the one that page() locks, and expect neither a call nor a tick; the row
    // must not open in their place either.
    const Case cases[] = {
        {"the name opens the item", 1, nameColumn, Kind::none, -1, {"open 2"}, {}},
        {"the e-mail opens the item", 6, emailColumn, Kind::none, -1, {"open 7"}, {}},
        {"the switch asks for a change", 1, statusColumn, Kind::toggle, -1, {"toggle 2"}, {}},
        {"the edit button", 2, actionColumn, Kind::action, PeopleList::kEdit, {"edit 3"}, {}},
        {"the delete button", 2, actionColumn, Kind::action, PeopleList::kDelete, {"delete 3"}, {}},
        {"the check box ticks and opens nothing", 4, checkColumn, Kind::check, -1, {}, {5}},
        {"a disabled switch does nothing", 3, statusColumn, Kind::toggle, -1, {}, {}},
        {"a disabled check box does nothing", 3, checkColumn, Kind::check, -1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so that calls and ticks of one case can't show up in the
        // next.
        PeopleList list;
        list.model->setItems(page());
        list.show(true);
        ListTableView* table = list.table();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          pointOf(table, c.row, c.column, c.kind, c.part));
        // The callback is queued, so nothing may have arrived yet. This lets a page replace or
        // delete the list from its callback without pulling it away under the mouse event.
        EXPECT_TRUE(list.calls.isEmpty()) << "the page hears of it after the click's event";
        PeopleList::settle();
        EXPECT_EQ(list.calls, c.calls);
        EXPECT_EQ(list.selection.keys(), c.selected);
    }
}

TEST(ListTableView, ADoubleClickOpensTheItemOnce) {
    PeopleList list;
    list.model->setItems(page());
    list.show(true);
    // As a window system delivers it: press, release, then the second press as a double click.
    QWidget* viewport = list.table()->viewport();
    const QPoint at = pointOf(list.table(), 0, emailColumn, Kind::none);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // Both presses are handled before queued work runs here, so a second open would show as a
    // second entry in calls.
    PeopleList::settle();
    EXPECT_EQ(list.calls, QStringList{"open 1"});
}

TEST(ListTableView, HeaderCheckBoxSelectsThePageAndShowsAPartialOne) {
    PeopleList list;
    list.model->setItems(page(6));  // id 4 may not be ticked
    list.show(true);
    ListHeader* header = list.table()->header();
    // The box is found again at each click, in the coordinates of the header's own viewport, which
    // is also where the click is sent.
    const auto clickHeader = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkRect().center());
    };
    ASSERT_TRUE(header->checkRect().isValid());
    EXPECT_EQ(list.model->pageState(), Qt::Unchecked);

    clickHeader();
    EXPECT_EQ(list.selection.keys(), (QList<ListKey>{1, 2, 3, 5, 6}));
    // Five of six rows are ticked and the page still counts as whole: a row that may not be ticked
    // is left out of the sum. Otherwise the header could never show a full page here.
    EXPECT_EQ(list.model->pageState(), Qt::Checked);

    // Row 1 is item 2, ticked by the header just before, so this click unticks it and leaves four
    // of the five.
    QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {},
                      pointOf(list.table(), 1, checkColumn, Kind::check));
    EXPECT_EQ(list.model->pageState(), Qt::PartiallyChecked);
    clickHeader();
    EXPECT_EQ(list.model->pageState(), Qt::Checked) << "a partial page becomes whole";
    clickHeader();
    EXPECT_TRUE(list.selection.isEmpty());

    // Ticks of other pages are kept by the header's box.
    list.selection.select(99);
    // The first click ticks the page and the second unticks it. Removing only the page's own keys
    // leaves 99, which is on no row here; clearing the whole selection would lose it.
    clickHeader();
    clickHeader();
    EXPECT_EQ(list.selection.keys(), QList<ListKey>{99});
}

TEST(ListTableView, SelectionSurvivesAnotherPageOfItems) {
    PeopleList list;
    list.model->setItems(people(1, 5));
    list.show(true);
    // Row 2 is ticked before row 0, so the keys come out as 3, then 1: the order of the clicks,
    // not of the rows.
    QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {},
                      pointOf(list.table(), 2, checkColumn, Kind::check));
    QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {},
                      pointOf(list.table(), 0, checkColumn, Kind::check));
    list.model->setItems(people(6, 5));
    PeopleList::settle();
    EXPECT_EQ(list.selection.keys(), (QList<ListKey>{3, 1}));
    // The new page holds ids 6 to 10. Neither 3 nor 1 is among them, so its state is unchecked
    // although the selection is not empty.
    EXPECT_EQ(list.model->pageState(), Qt::Unchecked);
    // Row 4 of the second page is id 10, which joins the two keys kept from the first page.
    QTest::mouseClick(list.table()->viewport(), Qt::LeftButton, {},
                      pointOf(list.table(), 4, checkColumn, Kind::check));
    list.model->setItems(people(1, 5));
    EXPECT_EQ(list.selection.keys(), (QList<ListKey>{3, 1, 10}));
    EXPECT_EQ(list.model->pageState(), Qt::PartiallyChecked);
    // isSelected takes a row, not a key: row 2 is item 3, which is ticked, and row 1 is item 2,
    // which is not.
    EXPECT_TRUE(list.model->isSelected(2));
    EXPECT_FALSE(list.model->isSelected(1));
}

// Counts painted rows with a counting delegate. A change passes only if the rows drawn after it
// are exactly the expected ones, so both a missed repaint and a needless one fail.
TEST(ListTableView, StateChangesRepaintOnlyTheRowsTheyTouch) {
    struct Case {
        const char* name;
        std::function<void(PeopleList&)> change;
        QSet<int> rows;
    };
    const Case cases[] = {
        {"an updated item",
         [](PeopleList& l) {
             // Index 4 is the item with id 5. The update carries the whole item, and the model has
             // to find its row by key.
             Person p = page()[4];
             p.active = !p.active;
             l.model->update(p);
         },
         {4}},
        {"the same page with one item changed",
         [](PeopleList& l) {
             // The page is built anew with one field changed, so the model must compare old and
             // new items to know that only row 6 differs.
             std::vector<Person> items = page();
             items[6].email = QStringLiteral("nouvelle@korvane.org");
             l.model->setItems(items);
         },
         {6}},
        {"the same page unchanged", [](PeopleList& l) { l.model->setItems(page()); }, {}},
        {"a refresh after the rights changed",
         [](PeopleList& l) { l.model->refresh(); },
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"the pointer moving from row 1 to row 2",
         [](PeopleList& l) {
             // The row left behind loses its hover look and the row entered gains it, so both are
             // drawn and no others.
             QTest::mouseMove(l.table()->viewport(),
                              pointOf(l.table(), 2, emailColumn, Kind::none));
         },
         {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleList list;
        list.model->setItems(page());
        auto* counter = new TableCounter(list.table());
        // Set before the list is shown, so that the first paint already goes through the counter.
        list.table()->setItemDelegate(counter);
        list.show(true);
        // From elsewhere first: a move to where the pointer already is reaches no one.
        QTest::mouseMove(list.table()->viewport(), QPoint(2, 2));
        QTest::mouseMove(list.table()->viewport(),
                         pointOf(list.table(), 1, emailColumn, Kind::none));
        PeopleList::settle();
        // Row 7 is the last of the eight. Had it been out of sight, the refresh case could not
        // expect all rows to be drawn.
        ASSERT_TRUE(counter->rows.contains(7)) << "the first paint drew every row in sight";
        // Drops the rows of the first paint and of the hover on row 1, so that only the change
        // under test is counted.
        counter->rows.clear();
        // A model reset would redraw the view and also lose its current row and scroll position,
        // so the changes must get by without one.
        QSignalSpy reset(list.model, &QAbstractItemModel::modelReset);
        c.change(list);
        PeopleList::settle();
        EXPECT_EQ(counter->rows, c.rows);
        EXPECT_EQ(reset.count(), 0);
    }
}

TEST(ListTableView, AvatarsLoadForVisibleRowsOnlyAndOncePerKey) {
    PeopleList list;
    std::vector<Person> items = people(1, 200);
    for (Person& p : items) {
        // Integer division pairs the ids: 1 and 2 give a1, 3 and 4 give a2, and 200 people share
        // 100 keys.
        p.avatar = QStringLiteral("a%1").arg((p.id + 1) / 2);  // two people per picture
    }
    list.model->setItems(items);
    list.show(true, {1100, 500});
    ListTableView* table = list.table();
    QTest::qWait(30);
    // Works out the expected keys from the view itself, from the row at the top edge to the row at
    // the bottom edge, partly visible rows included. rowAt gives -1 where there is no row, which
    // leaves the set empty and stops the test at the check below.
    const auto shownKeys = [&] {
        QSet<QString> keys;
        for (int row = table->rowAt(0);
             row >= 0 && row <= table->rowAt(table->viewport()->height() - 1); ++row) {
            keys.insert(items[static_cast<std::size_t>(row)].avatar);
        }
        return keys;
    };
    const QSet<QString> first = shownKeys();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(QSet<QString>(list.fetched.begin(), list.fetched.end()), first);
    // The sets above already match, so an equal size means that no key was fetched twice, even
    // with two rows asking for it.
    EXPECT_EQ(list.fetched.size(), first.size()) << "once per key";

    // Painting the same rows again must find their pictures, or their running requests, and fetch
    // nothing.
    table->viewport()->repaint();
    // Jumps straight to the end, so the rows in between are never painted and must not be fetched.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    PeopleList::settle();
    QTest::qWait(30);
    const QSet<QString> last = shownKeys();
    EXPECT_EQ(QSet<QString>(list.fetched.begin(), list.fetched.end()), first | last);
    // The union and not the sum of the two sizes: a key visible both times still counts once.
    EXPECT_EQ(list.fetched.size(), (first | last).size());
    // A bound that does not depend on the row height: far fewer than the 100 keys of the list were
    // asked for.
    EXPECT_LT(list.fetched.size(), 40);
}

TEST(ListTableView, AnArrivingAvatarRepaintsOnlyItsRow) {
    PeopleList list;
    // Holds the picture back long enough for the first paint to finish without it.
    list.fetchDelayMs = 80;
    std::vector<Person> items = page();
    items[2].avatar = QStringLiteral("photo-3");
    list.model->setItems(items);
    auto* counter = new TableCounter(list.table());
    list.table()->setItemDelegate(counter);
    list.show(true);
    // The request is already out while its picture is still on the way, and no other row asked for
    // one.
    ASSERT_EQ(list.fetched, QStringList{"photo-3"});
    // Cleared between the request and the arrival, so a row counted from here on was drawn because
    // of the picture.
    counter->rows.clear();
    // Longer than the 80 ms of the fetch, with time left for the repaint that follows.
    QTest::qWait(150);
    EXPECT_EQ(counter->rows, QSet<int>{2});
    EXPECT_EQ(list.fetched, QStringList{"photo-3"});
}

// What a text cell shows when empty: the column's placeholder, in the muted colour.
TEST(ListTableView, EmptyCellsShowTheirPlaceholder) {
    // Compares cells by their pixels. Columns 1 and 3 are under test; columns 2 and 4 write the
    // expected text in the muted colour and serve as the pattern for them.
    struct Row {
        int id;
        QString plain;
        QString muted;
        QString chip;
        QString mutedToo;
    };
    ListSelection selection;
    auto* model = new ListModel<Row>([](const Row& r) { return ListKey(r.id); });
    using Column = TableColumn<Row>;
    const ListColumnWidth fixed{0, 140};
    // The narrow empty columns at both ends keep the compared ones off the first and last place,
    // since contentRect is told the column and the column count and may treat the edges
    // differently.
    model->setColumns({
        Column::text({}, {0, 40}, [](const Row&) { return QString(); }),
        Column::text({}, fixed, [](const Row& r) { return r.plain; }),
        Column::text(
            {}, fixed, [](const Row& r) { return r.muted; }, true),
        Column::chip({}, fixed,
                     [](const Row& r) {
                         return ListChip{r.chip, Qt::red};
                     })
            .withPlaceholder(QStringLiteral("N/A")),
        Column::text(
            {}, fixed, [](const Row& r) { return r.mutedToo; }, true),
        Column::text({}, {0, 40}, [](const Row&) { return QString(); }),
    });
    model->setItems({{1, QString(), QStringLiteral("—"), QString(), QStringLiteral("N/A")},
                     {2, QStringLiteral("x"), QStringLiteral("—"), QStringLiteral("Agent"),
                      QStringLiteral("N/A")}});
    ListContent content(model);
    content.setDesktop(true);
    content.resize(800, 400);
    content.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
    ListTableView* table = content.table();
    // Cuts the same 100 pixels from the start of a cell's content, inside the fixed 140 of its
    // column. Images of different sizes never compare equal, so the crop must not depend on the
    // column.
    const auto cellImage = [&](int row, int column) {
        const QRect cell = table->visualRect(model->index(row, column));
        const QRect inner = ListCellDelegate::contentRect(cell, column, model->columnCount());
        return table->viewport()
            ->grab(QRect(inner.topLeft(), QSize(100, inner.height())))
            .toImage();
    };
    struct Case {
        const char* name;
        int row;
        int column;
        int like;
        bool same;
    };
    // The two cases that must differ prove that the crop really catches the text. If it caught
    // only background, the first two would pass whatever the cells showed.
    const Case cases[] = {
        {"an empty text shows a muted dash", 0, 1, 2, true},
        {"an empty chip shows its own placeholder", 0, 3, 4, true},
        {"a text is not the dash", 1, 1, 2, false},
        {"a chip is not the placeholder", 1, 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellImage(c.row, c.column) == cellImage(c.row, c.like), c.same);
    }
}

TEST(ListTableView, KeyboardMovesThroughRowsOpensAndTicks) {
    PeopleList list;
    list.model->setItems(page());
    list.show(true);
    ListTableView* table = list.table();
    table->setFocus();
    EXPECT_EQ(table->currentIndex().row(), 0) << "focus starts on the first row";
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Up);
    // Starting from row 0, down, down and up end on row 1.
    EXPECT_EQ(table->currentIndex().row(), 1);
    QTest::keyClick(table, Qt::Key_Space);
    // The tick is there without settle(), while the open from the Return key below needs it.
    EXPECT_EQ(list.selection.keys(), QList<ListKey>{2});
    QTest::keyClick(table, Qt::Key_Return);
    PeopleList::settle();
    EXPECT_EQ(list.calls, QStringList{"open 2"});
    // From row 1, two steps down reach row 3, which is item 4. The arrows still stop on a locked
    // row; only its tick is refused.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(list.selection.keys(), QList<ListKey>{2}) << "row 4 may not be ticked";
}

TEST(ListTableView, ZonesNameThemselvesAndCutTextsShowWhole) {
    PeopleList list;
    std::vector<Person> items = page();
    // Made too long for its column, so its tip must show the whole text. The address in row 0 fits
    // and must show no tip.
    items[1].email = QStringLiteral("une.adresse.vraiment.tres.longue.pour.sa.colonne@korvane.org");
    list.model->setItems(items);
    list.show(true);
    // Another test's tip may still be fading out.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    ListTableView* table = list.table();
    struct Case {
        const char* name;
        QPoint at;
        QString tip;
    };
    // Shown tips are replaced at once but hidden only after a while: the case without one first.
    const Case cases[] = {
        {"a whole e-mail", pointOf(table, 0, emailColumn, Kind::none), QString()},
        {"edit", pointOf(table, 0, actionColumn, Kind::action, PeopleList::kEdit), "Modifier"},
        {"delete", pointOf(table, 0, actionColumn, Kind::action, PeopleList::kDelete), "Supprimer"},
        {"a cut e-mail", pointOf(table, 1, emailColumn, Kind::none), items[1].email},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent by hand, so the test need not wait for the pointer to rest. The event carries the
        // point twice: in the viewport for finding the cell, and on the screen for placing the
        // tip.
        QHelpEvent help(QEvent::ToolTip, c.at, table->viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(table->viewport(), &help);
        // The text counts only while a tip is on screen, as a tip that is gone may still hold its
        // last text.
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip);
    }
    // Leaves no tip behind for the tests that expect none.
    QToolTip::hideText();
}

TEST(ListTableView, PointingHandOverWhatAnswersAClick) {
    PeopleList list;
    list.model->setItems(page());
    list.show(true);
    ListTableView* table = list.table();
    struct Case {
        const char* name;
        QPoint at;
        Qt::CursorShape shape;
    };
    // The disabled switch comes last on purpose of the order: one table serves the three cases, so
    // the arrow proves that an earlier pointing hand is taken back. Its row does open on a click
    // elsewhere, but not on the switch.
    const Case cases[] = {
        {"a button", pointOf(table, 0, actionColumn, Kind::action, PeopleList::kDelete),
         Qt::PointingHandCursor},
        {"a row that opens", pointOf(table, 0, emailColumn, Kind::none), Qt::PointingHandCursor},
        {"a disabled switch", pointOf(table, 3, statusColumn, Kind::toggle), Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseMove(table->viewport(), c.at);
        EXPECT_EQ(table->viewport()->cursor().shape(), c.shape);
    }
}

TEST(ListTableView, ColumnsShareTheWidthByStretchAboveTheirMinimum) {
    struct Row {
        int id;
    };
    struct Case {
        int width;
        QList<int> widths;
    };
    // check 52 fixed; A stretch 2 (min 100); B stretch 1 (min 200)
    const Case cases[] = {
        {952 + 2, {52, 600, 300}},
        {452 + 2, {52, 200, 200}},
        {300 + 2, {52, 100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto* model = new ListModel<Row>([](const Row& r) { return ListKey(r.id); });
        using Column = TableColumn<Row>;
        model->setColumns(
            {Column::check(),
             Column::text(QStringLiteral("A"), {2, 100}, [](const Row&) { return QString(); }),
             Column::text(QStringLiteral("B"), {1, 200}, [](const Row&) { return QString(); })});
        ListTableView table(model);
        // The table becomes the model's parent, so the model is freed with it at the end of each
        // round.
        model->setParent(&table);
        table.resize(c.width, 300);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        QList<int> widths;
        for (int column = 0; column < 3; ++column) {
            widths << table.header()->sectionSize(column);
        }
        EXPECT_EQ(widths, c.widths);
    }
}

}  // namespace

namespace {

TEST(ListContent, BothViewsRepaintInTheOtherThemeWhenThePaletteChanges) {
    struct Case {
        const char* name;
        bool desktop;
    };
    for (const Case& c : {Case{"table", true}, Case{"cards", false}}) {
        SCOPED_TRACE(c.name);
        PeopleList list;
        list.model->setItems(people(1, 3));
        list.show(c.desktop, {1100, 600});
        // The casts give both branches one common type, which the conditional needs, and the rest
        // of the test works on either view.
        QAbstractItemView* view = c.desktop ? static_cast<QAbstractItemView*>(list.table())
                                            : static_cast<QAbstractItemView*>(list.cards());
        // A point of the first item's background, away from its texts and controls.
        const QRect first = view->visualRect(list.model->index(0, 0));
        const QPoint blank =
            c.desktop
                ? view->visualRect(list.model->index(0, emailColumn)).topRight() + QPoint(-4, 4)
                : first.bottomRight() - QPoint(6, 6);
        // Grabs the viewport anew at each call, so it reads what the view draws now and not an
        // earlier picture.
        const auto colourAt = [&] {
            return view->viewport()->grab().toImage().pixelColor(blank);
        };
        EXPECT_EQ(colourAt(), ColorScheme::light().surface);
        QPalette dark = list.content->palette();
        // Only the window and text colours are changed, while the check below reads the surface
        // colour. The view therefore has to pick its whole scheme from the palette.
        dark.setColor(QPalette::Window, ColorScheme::dark().background);
        dark.setColor(QPalette::Text, ColorScheme::dark().onSurface);
        list.content->setPalette(dark);
        PeopleList::settle();
        EXPECT_EQ(colourAt(), ColorScheme::dark().surface);
    }
}

TEST(ListTableView, ARefusedOrBusyActionTakesNoClickWhileTheOthersDo) {
    // The delete button is refused on every row while row 2 is being deleted, and row 2 shows a
    // ring in its place; editing goes on.
    std::optional<int> deleting = 2;
    // The callbacks below hold references to this list and to the deleting id, so both are
    // declared ahead of the content that may call them.
    QStringList calls;
    auto* model = new ListModel<Person>([](const Person& p) { return ListKey(p.id); });
    using Column = TableColumn<Person>;
    const RowAction<Person> edit{{AppIcons::icon(AppIcon::edit, Qt::black),
                                  QStringLiteral("Modifier"), &ColorScheme::primary},
                                 [&calls](const Person& p) {
                                     calls << QStringLiteral("edit %1").arg(p.id);
                                 }};
    // The first condition refuses deletion on every row while any id is set. The second marks as
    // busy only the row whose id matches; an empty optional equals no id, so then no row is busy.
    const RowAction<Person> remove{
        {AppIcons::icon(AppIcon::deleteOutline, Qt::black), QStringLiteral("Supprimer"),
         &ColorScheme::error},
        [&calls](const Person& p) { calls << QStringLiteral("delete %1").arg(p.id); },
        {},
        [&deleting](const Person&) { return !deleting; },
        [&deleting](const Person& p) {
            return deleting == p.id;
        }};
    // Zones are looked up by PeopleList::kEdit and kDelete, so the actions have to stand here in
    // the order of those numbers.
    model->setColumns(
        {Column::text(QStringLiteral("NOM"), {3, 160}, [](const Person& p) { return p.name; }),
         Column::actions(QStringLiteral("ACTIONS"), {1, 104}, {edit, remove})});
    model->setItems(people(1, 3));
    ListContent content(model);
    content.setDesktop(true);
    content.resize(900, 400);
    content.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
    PeopleList::settle();
    ListTableView* table = content.table();

    struct Case {
        const char* name;
        int row;
        int part;
        bool enabled;
        QStringList calls;
    };
    // Row 1 is item 2, the one being deleted. Row 0 is refused too, though it is not busy itself.
    const Case cases[] = {
        {"another row's delete is refused", 0, PeopleList::kDelete, false, {}},
        {"the busy row's delete is refused", 1, PeopleList::kDelete, false, {}},
        {"editing still works", 0, PeopleList::kEdit, true, {"edit 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        const ListZone zone = zoneOf(table, c.row, 1, Kind::action, c.part);
        // A refused or busy button keeps its zone, so the click below really lands on it and is
        // turned down there.
        ASSERT_TRUE(zone.rect.isValid());
        EXPECT_EQ(zone.enabled, c.enabled);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, zone.rect.center());
        PeopleList::settle();
        EXPECT_EQ(calls, c.calls);
    }
    const ListCell busyCell = model->cell(1, 1);
    // One bit per action, at the position of its part number. Only the busy row has the bit set:
    // row 0 is refused and yet shows no ring.
    EXPECT_EQ(busyCell.busyActions, 1u << PeopleList::kDelete);
    EXPECT_EQ(model->cell(0, 1).busyActions, 0u);
    // A click that was queued before the deletion started is dropped too.
    deleting.reset();
    model->refresh();
    calls.clear();
    // Deletion is allowed at this moment, so the click is taken and its call queued.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      zoneOf(table, 2, 1, Kind::action, PeopleList::kDelete).rect.center());
    // Set before the queue runs. Id 1 is another row, so the click on item 3 has to be dropped
    // because deletion is refused, which means asking again when the call is delivered.
    deleting = 1;
    PeopleList::settle();
    EXPECT_TRUE(calls.isEmpty());
    deleting.reset();
    // Gives a dropped click the chance to come back. The calls are not cleared after this, so a
    // late one would make two entries in the last check.
    PeopleList::settle();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      zoneOf(table, 2, 1, Kind::action, PeopleList::kDelete).rect.center());
    PeopleList::settle();
    EXPECT_EQ(calls, QStringList{QStringLiteral("delete 3")});
}

}  // namespace

namespace {

// A chip is never cut: a column given less than its widest chip takes that chip's width.
TEST(ListTableView, AChipColumnAsWideAsItsChipsShowsTheWidestWhole) {
    struct Row {
        QString label;
    };
    // The second chip has the longer text and sets the width of the column; its row is the one
    // examined below.
    const QList<ListChip> chips = {
        {QStringLiteral("Court"), QColor(0x1E, 0x8E, 0x5A), QIcon()},
        {QStringLiteral("Une étiquette plus longue"), QColor(0xF7, 0x7F, 0x00), QIcon()}};
    const int fitting = ListCellDelegate::chipColumnWidth(chips);
    struct Case {
        const char* name;
        int width;
    };
    // The middle case catches a width that is off by one, and the last a column that trusts the
    // width it is given.
    const Case cases[] = {
        {"as wide as its chips", fitting},
        {"given a pixel less", fitting - 1},
        {"given nothing", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* model = new ListModel<Row>([](const Row& r) { return ListKey(qHash(r.label)); });
        using Column = TableColumn<Row>;
        // The chip column has no stretch, so its neighbours take up the rest and its width comes
        // from its minimum and its chips alone.
        model->setColumns(
            {Column::text(QStringLiteral("A"), {1, 80}, [](const Row&) { return QString(); }),
             Column::chip(
                 QStringLiteral("B"), {0, c.width},
                 [&chips](const Row& r) { return r.label == chips[0].text ? chips[0] : chips[1]; }),
             Column::text(QStringLiteral("C"), {1, 80}, [](const Row&) { return QString(); })});
        model->setItems({Row{chips[0].text}, Row{chips[1].text}});
        ListTableView table(model);
        model->setParent(&table);
        table.resize(600, 300);
        table.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
        // The same width in all three cases: a smaller request is raised to what the widest chip
        // needs.
        ASSERT_EQ(table.header()->sectionSize(1), fitting);
        QToolTip::hideText();
        // No tip is the expected result here, so one left over from before would fail the test.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        // The table offers a tip for a text that is cut, so asking for one on the widest chip and
        // getting none shows that it fits.
        const QPoint at = table.visualRect(model->index(1, 1)).center();
        QHelpEvent help(QEvent::ToolTip, at, table.viewport()->mapToGlobal(at));
        QApplication::sendEvent(table.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), QString());
        QToolTip::hideText();
    }
}

}  // namespace
