/*
 * Checks the card view of a list through real clicks, keys, hovers and tooltip requests. Click
 * positions come from the delegate's zones, the same rectangles that tell a switch, button or
 * check box from the rest of the card. The effects are read from the fixture's log of calls, from
 * the selection, or from callbacks set on the model. Later tests use cards that paint themselves,
 * count avatar requests, and compare the card view with the table near the end of the scroll
 * range.
 */
#include "shared/components/list_card_delegate.h"
#include "shared/components/list_content.h"

#include "list_fixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMap>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using Kind = ListZone::Kind;

// Row 3, which holds id 4, is the item that may not be managed, so its switch, check box and
// delete button differ from the others. count has to be at least 4 for that row to exist.
std::vector<Person> cardPage(int count = 8) {
    std::vector<Person> items = people(1, count);
    items[3].manageable = false;
    return items;
}

// Gives the viewport point to click for a zone: the centre of the first zone of that kind, or of
// that kind and part when part is not negative. Kind::none asks for the card itself and gives a
// point near its bottom right corner.
QPoint pointOf(ListCardView* cards, int row, Kind kind, int part = -1) {
    const QModelIndex index = cards->model()->index(row, 0);
    const QRect card = cards->visualRect(index);
    if (kind == Kind::none) {
        return card.bottomRight() - QPoint(24, 12);
    }
    for (const ListZone& zone : cards->cardDelegate()->zones(card, row)) {
        if (zone.kind == kind && (part < 0 || zone.part == part)) {
            return zone.rect.center();
        }
    }
    // The failure is not fatal and the null point is returned, so the test goes on and clicks at
    // (0, 0).
    ADD_FAILURE() << "no such zone on card " << row;
    return {};
}

TEST(ListCardView, ClicksReachTheRightCallbackWithTheRightItem) {
    struct Case {
        const char* name;
        int row;
        Kind kind;
        QStringList calls;
        QList<ListKey> selected;
    };
    // Rows start at 0 and ids at 1, so a click on row 5 logs "open 6". A tick changes the
    // selection without a logged call, and the two cases on row 3 leave both empty.
    const Case cases[] = {
        {"the card opens the item", 5, Kind::none, {"open 6"}, {}},
        {"the switch asks for a change", 1, Kind::toggle, {"toggle 2"}, {}},
        {"the delete button", 2, Kind::action, {"delete 3"}, {}},
        {"the check box ticks and opens nothing", 4, Kind::check, {}, {5}},
        {"a disabled switch does nothing", 3, Kind::toggle, {}, {}},
        {"a disabled check box does nothing", 3, Kind::check, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeopleList list;
        list.model->setItems(cardPage());
        list.show(false, {720, 900});
        QTest::mouseClick(list.cards()->viewport(), Qt::LeftButton, {},
                          pointOf(list.cards(), c.row, c.kind));
        PeopleList::settle();
        EXPECT_EQ(list.calls, c.calls);
        EXPECT_EQ(list.selection.keys(), c.selected);
    }
}

TEST(ListCardView, AnItemThatMayNotBeDeletedHasNoDeleteButton) {
    PeopleList list;
    list.model->setItems(cardPage());
    list.show(false, {720, 900});
    const auto actions = [&](int row) {
        int count = 0;
        for (const ListZone& zone : list.cards()->cardDelegate()->zones(
                 list.cards()->visualRect(list.model->index(row, 0)), row)) {
            count += zone.kind == Kind::action ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(actions(2), 1);
    EXPECT_EQ(actions(3), 0);
}

TEST(ListCardView, ButtonsNameThemselvesAndCutTextsShowWhole) {
    PeopleList list;
    std::vector<Person> items = cardPage();
    // Long enough to be cut on a card, which is what makes its tooltip appear.
    items[1].email = QStringLiteral("une.adresse.vraiment.tres.longue.pour.une.carte@korvane.org");
    list.model->setItems(items);
    list.show(false, {720, 900});
    // Another test's tip may still be fading out.
    QToolTip::hideText();
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    ListCardView* cards = list.cards();
    const QRect second = cards->visualRect(list.model->index(1, 0));
    // The offsets from a card's corner in the cases below have to land on its title and on its
    // e-mail, so they must follow when the card's layout moves those lines.
    struct Case {
        const char* name;
        QPoint at;
        QString tip;
    };
    // Shown tips are replaced at once but hidden only after a while: the case without one first.
    const Case cases[] = {
        {"a whole title", cards->visualRect(list.model->index(0, 0)).topLeft() + QPoint(130, 26),
         QString()},
        {"delete", pointOf(cards, 0, Kind::action), "Supprimer"},
        {"a cut e-mail", second.topLeft() + QPoint(140, 44),
         items[1].name + QLatin1Char('\n') + items[1].email},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent straight to the viewport, so the test does not wait for the hover delay. The event
        // needs the point both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, c.at, cards->viewport()->mapToGlobal(c.at));
        QApplication::sendEvent(cards->viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip);
    }
    QToolTip::hideText();
}

TEST(ListCardView, LaysOutAsManyColumnsAsFit) {
    struct Case {
        int width;
        int columns;
    };
    // Columns are added while cards keep their minimum of 300 pixels. At 1000 three cards have
    // about 333 each before gaps and a fourth would leave 250; at 1300 four have 325 and a fifth
    // would leave 260.
    for (const Case& c : {Case{360, 1}, Case{680, 2}, Case{1000, 3}, Case{1300, 4}}) {
        SCOPED_TRACE(c.width);
        PeopleList list;
        list.model->setItems(cardPage(9));
        list.show(false, {c.width, 700});
        ListCardView* cards = list.cards();
        ASSERT_EQ(cards->columns(), c.columns);
        const auto rect = [&](int row) {
            return cards->visualRect(list.model->index(row, 0));
        };
        EXPECT_EQ(rect(c.columns - 1).top(), rect(0).top()) << "a full first line";
        EXPECT_GT(rect(c.columns).top(), rect(0).bottom()) << "then the next line";
        EXPECT_GE(rect(0).width(), 300) << "never under the minimum width";
        EXPECT_EQ(rect(0).height(), 132);
        // Goes the other way, from a point back to a card, to show that hit testing agrees with
        // the layout on the second line.
        EXPECT_EQ(cards->indexAt(rect(c.columns).center()).row(), c.columns);
    }
}

TEST(ListCardView, KeyboardMovesByCardsAndLines) {
    PeopleList list;
    list.model->setItems(cardPage(9));
    list.show(false, {1000, 700});
    ListCardView* cards = list.cards();
    ASSERT_EQ(cards->columns(), 3);
    cards->setFocus();
    EXPECT_EQ(cards->currentIndex().row(), 0) << "focus starts on the first card";
    // Down moves by the number of columns, from row 0 to row 3, and Right by one, to row 4. That
    // row holds id 5, which Space then ticks and Enter opens.
    QTest::keyClick(cards, Qt::Key_Down);
    EXPECT_EQ(cards->currentIndex().row(), 3);
    QTest::keyClick(cards, Qt::Key_Right);
    EXPECT_EQ(cards->currentIndex().row(), 4);
    QTest::keyClick(cards, Qt::Key_Space);
    EXPECT_EQ(list.selection.keys(), QList<ListKey>{5});
    QTest::keyClick(cards, Qt::Key_Enter);
    PeopleList::settle();
    EXPECT_EQ(list.calls, QStringList{"open 5"});
}

TEST(ListCardView, ACardPaintedByTheFeatureKnowsItsStateAndOpensOnClick) {
    ListSelection selection;
    auto* model = new ListModel<int>([](const int& n) { return ListKey(n); });
    QMap<int, QStyle::State> painted;
    ListCardSpec<int> card;
    // Each paint overwrites the item's entry, so the map holds the latest state and its size tells
    // how many different items were painted. It is captured by reference and has to outlive the
    // widget that paints.
    card.paint = [&painted](QPainter& p, const QStyleOptionViewItem& option, const int& n) {
        painted[n] = option.state;
        p.fillRect(option.rect, Qt::darkCyan);
    };
    card.height = 80;
    model->setCard(card);
    QList<int> opened;
    model->setOnOpen([&opened](const int& n) { opened << n; });
    model->setSelection(&selection);
    model->setItems(std::vector<int>{10, 20, 30});
    // The key function turns the number itself into the key, so 20 names the second item and not a
    // row.
    selection.select(20);
    ListContent content(model);
    content.resize(400, 500);
    content.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
    PeopleList::settle();
    ASSERT_EQ(painted.size(), 3);
    EXPECT_TRUE(painted[20] & QStyle::State_Selected);
    EXPECT_FALSE(painted[10] & QStyle::State_Selected);
    QWidget* viewport = content.cards()->viewport();
    const QRect third = content.cards()->visualRect(model->index(2, 0));
    // Starting in the corner makes the second move a real entry into the third card. The hover
    // then shows in the state given to the next paint.
    QTest::mouseMove(viewport, QPoint(1, 1));
    QTest::mouseMove(viewport, third.center());
    PeopleList::settle();
    EXPECT_TRUE(painted[30] & QStyle::State_MouseOver);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, third.topLeft() + QPoint(4, 4));
    PeopleList::settle();
    EXPECT_EQ(opened, QList<int>{30});
}

TEST(ListCardView, APaintedCardRunsTheActionsItDrawsAndOpensElsewhere) {
    auto* model = new ListModel<int>([](const int& n) { return ListKey(n); });
    QStringList calls;
    ListCardSpec<int> card;
    card.paint = [](QPainter& p, const QStyleOptionViewItem& option, const int&) {
        p.fillRect(option.rect, Qt::darkCyan);
    };
    // One button in the top right corner, shown by even items only.
    card.actions = {
        {{AppIcons::icon(AppIcon::add, Qt::black), QStringLiteral("Menu"), &ColorScheme::primary},
         [&calls](const int& n) { calls << QStringLiteral("menu %1").arg(n); },
         [](const int& n) {
             return n % 2 == 0;
         }}};
    // Rectangles pair up with the actions by position, so this list has one entry for the one
    // action.
    card.actionRects = [](const QRect& box, const int&) {
        return QList<QRect>{QRect(box.right() - 40, box.top() + 4, 32, 32)};
    };
    card.height = 80;
    model->setCard(card);
    model->setOnOpen([&calls](const int& n) { calls << QStringLiteral("open %1").arg(n); });
    model->setItems(std::vector<int>{10, 21, 30});
    ListContent content(model);
    content.setDesktop(false);
    content.resize(400, 500);
    content.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&content));
    PeopleList::settle();
    ListCardView* cards = content.cards();
    // The centre of the drawn button: it starts 40 pixels left of the right edge and 4 below the
    // top, and half of its 32 pixels is 16, which gives right - 24 and top + 20.
    const auto button = [&](int row) {
        const QRect box = cards->visualRect(model->index(row, 0));
        return QPoint(box.right() - 24, box.top() + 20);
    };
    const QList<ListZone> zones =
        cards->cardDelegate()->zones(cards->visualRect(model->index(0, 0)), 0);
    ASSERT_EQ(zones.size(), 1);
    EXPECT_EQ(zones[0].tooltip, QStringLiteral("Menu"));
    // 21 is odd, so its button is not offered although actionRects still returns a rectangle for
    // it.
    EXPECT_TRUE(cards->cardDelegate()->zones(cards->visualRect(model->index(1, 0)), 1).isEmpty());
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, button(0));
    PeopleList::settle();
    // The same spot as on the first card, but with no button there the click falls through to the
    // card and opens it.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, button(1));
    PeopleList::settle();
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                      cards->visualRect(model->index(2, 0)).topLeft() + QPoint(6, 6));
    PeopleList::settle();
    // The third item, 30, does have a button, but its click lands 6 pixels inside the opposite
    // corner and so opens the item.
    EXPECT_EQ(calls, (QStringList{"menu 10", "open 21", "open 30"}));
}

TEST(ListCardView, AvatarsLoadForVisibleCardsOnly) {
    PeopleList list;
    std::vector<Person> items = people(1, 120);
    // Every one of the 120 items gets a picture name of its own, so a request for each item would
    // show up in the log.
    for (Person& p : items) {
        p.avatar = QStringLiteral("a%1").arg(p.id);
    }
    list.model->setItems(items);
    list.show(false, {700, 600});
    QTest::qWait(30);
    // Two columns of 132-pixel cards in 600 pixels: four lines at most in sight.
    EXPECT_GE(list.fetched.size(), 6);
    // Four lines of two cards make 8; the bounds of 6 and 10 leave room for a line more or less in
    // sight.
    EXPECT_LE(list.fetched.size(), 10);
    // A set drops repeats, so equal sizes prove that no picture was requested twice.
    EXPECT_EQ(QSet<QString>(list.fetched.begin(), list.fetched.end()).size(), list.fetched.size());
}

}  // namespace

TEST(ListContentNearEnd, OnlyTheShownViewNearItsEndAsksForMore) {
    for (const bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "table" : "cards");
        PeopleList list;
        list.model->setItems(people(1, 60));
        int asked = 0;
        list.content->setOnNearEnd(200, [&asked] { ++asked; });
        list.show(desktop, {720, 600});
        QScrollBar* shown = list.content->shownView()->verticalScrollBar();
        // The cast gives both branches of the conditional a common type, as the cards and the
        // table are different classes.
        QScrollBar* hidden = (desktop ? static_cast<QAbstractScrollArea*>(list.content->cards())
                                      : list.content->table())
                                 ->verticalScrollBar();
        // The range has to be well over the 200-pixel threshold, so that the top is clearly far
        // from the end and maximum - 100 clearly within it.
        ASSERT_GT(shown->maximum(), 400);
        // Showing the list may already have asked for more, so the count starts again from here.
        asked = 0;
        shown->setValue(0);
        // Moving the view that is not shown to its end must not ask, even though its own scroll
        // bar is then at the limit.
        hidden->setValue(hidden->maximum());
        EXPECT_EQ(asked, 0);
        shown->setValue(shown->maximum() - 100);
        EXPECT_GE(asked, 1);
    }
}
