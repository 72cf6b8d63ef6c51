/*
 * Checks a list that draws the same items as table rows on desktop and as cards otherwise, with
 * one widget per item. Nothing is made until the list is shown; then a first batch comes at once
 * and the others in later turns of the event loop. Tests that look at the finished list therefore
 * wait for the building to end, while the batch test checks the steps in between.
 */
#include "shared/components/item_list.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Ticket {
    int id;
    QString title;
};

// The caller owns the list and each test puts it in a unique_ptr. The 3 is the title column's
// share of the width against the default share of the number column. The last function makes an
// item's card.
ItemList<Ticket>* ticketList() {
    return new ItemList<Ticket>(
        {textColumn<Ticket>(QStringLiteral("N°"),
                            [](const Ticket& t) { return QString::number(t.id); }),
         textColumn<Ticket>(
             QStringLiteral("Titre"), [](const Ticket& t) { return t.title; }, 3)},
        [](const Ticket& t) { return new QLabel(t.title); });
}

// Shows the list and waits until every item has its widget.
void showBuilt(ItemList<Ticket>& list, QSize size) {
    list.resize(size);
    list.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isBuilding(); }, 2000));
    QCoreApplication::processEvents();
}

std::vector<Ticket> tickets(int count) {
    std::vector<Ticket> out;
    // Ids start at 1 while rows start at 0, so row 1 shows number 2 and "Panne 2".
    for (int i = 1; i <= count; ++i) {
        out.push_back({i, QStringLiteral("Panne %1").arg(i)});
    }
    return out;
}

TEST(ItemList, DrawsTableRowsOnDesktopWithColumnsInProportion) {
    std::unique_ptr<ItemList<Ticket>> list(ticketList());
    list->setDesktop(true);
    list->setItems(tickets(5));
    showBuilt(*list, {1000, 600});
    const QList<QWidget*> rows = list->itemWidgets();
    ASSERT_EQ(rows.size(), 5);
    const QList<ClampedText*> cells = rows[1]->findChildren<ClampedText*>();
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(cells[1]->text(), QStringLiteral("Panne 2"));
    // The cells around the texts are measured, not the texts, whose own width need not follow the
    // column's share. The tolerance leaves room for rounding to whole pixels.
    EXPECT_NEAR(
        static_cast<double>(cells[1]->parentWidget()->width()) / cells[0]->parentWidget()->width(),
        3.0, 0.1);
}

TEST(ItemList, DrawsAsManyCardColumnsAsFit) {
    struct Case {
        int width;
        int columns;
    };
    for (const Case& c : {Case{360, 1}, Case{700, 2}, Case{1000, 3}}) {
        SCOPED_TRACE(c.width);
        std::unique_ptr<ItemList<Ticket>> list(ticketList());
        list->setItems(tickets(7));
        showBuilt(*list, {c.width, 600});
        EXPECT_EQ(list->cardColumns(), c.columns);
        const QList<QWidget*> cards = list->itemWidgets();
        // Equal heights for the first and the last card of a line, with the next card lower, prove
        // the column count from the geometry and not only from cardColumns().
        EXPECT_EQ(cards[c.columns - 1]->y(), cards[0]->y()) << "a full first line";
        if (c.columns < 7) {
            EXPECT_GT(cards[c.columns]->y(), cards[0]->y()) << "then the next line";
        }
        ASSERT_EQ(list->itemWidgets().size(), 7);
        EXPECT_EQ(qobject_cast<QLabel*>(list->itemWidgets()[6])->text(), QStringLiteral("Panne 7"));
    }
}

TEST(ItemList, NewItemsReplaceTheOldOnes) {
    std::unique_ptr<ItemList<Ticket>> list(ticketList());
    list->setItems(tickets(7));
    showBuilt(*list, {700, 600});
    list->setItems(tickets(2));
    // Read without a wait: on a list that is already shown, the new items replace the old widgets
    // within setItems() when they fit in the first batch.
    EXPECT_EQ(list->itemWidgets().size(), 2);
    list->setItems({});
    EXPECT_TRUE(list->itemWidgets().isEmpty());
}

TEST(ItemList, ALongListArrivesInBatchesAfterTheFirstScreenful) {
    std::unique_ptr<ItemList<Ticket>> list(ticketList());
    list->setItems(tickets(60));
    EXPECT_TRUE(list->itemWidgets().isEmpty()) << "nothing is made before the list is shown";
    list->resize(700, 600);
    list->show();
    EXPECT_EQ(list->itemWidgets().size(), ItemListView::kFirstBatch);
    EXPECT_TRUE(list->isBuilding());
    // The spy can be made after show() because the remaining batches need the event loop, which
    // does not run before the wait.
    QSignalSpy built(list.get(), &ItemListView::itemsBuilt);
    ASSERT_TRUE(built.wait(2000));
    EXPECT_EQ(list->itemWidgets().size(), 60);
    EXPECT_EQ(qobject_cast<QLabel*>(list->itemWidgets().last())->text(),
              QStringLiteral("Panne 60"));

    // New items while batches are still due start over from the new list.
    list->setItems(tickets(50));
    list->setItems(tickets(3));
    // Gives a batch left over from the 50 items time to arrive; it would push the count above 3.
    QTest::qWait(50);
    EXPECT_EQ(list->itemWidgets().size(), 3);
}

}  // namespace
