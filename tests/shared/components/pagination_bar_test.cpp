/*
 * Checks which page numbers are offered for a given position and how the bar shows and reports
 * them. The window function is tried alone first, then the whole bar is turned into a list of
 * strings and compared with the expected reading. In the click tests the callback only records the
 * page asked for and does not call setPage, so the bar stays on its page until the test moves it.
 */
#include "shared/components/pagination_bar.h"

#include "l10n/app_localizations_en.h"
#include "shared/components/clamped_text.h"
#include "shared/components/page_chip.h"
#include "shared/components/pagination_window.h"
#include "shared/components/round_icon_button.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the bar reads left to right: "<" and ">" for the arrows, chip numbers, "…", the count.
QStringList reading(const PaginationBar& bar) {
    // Chips and texts are recognised by type, the arrows by comparing pointers with the bar's own.
    // The selected chip is put in brackets, as in "[3]", and an item of some other kind would be
    // left out of the reading.
    QStringList out;
    for (QWidget* item : bar.items()) {
        if (auto* chip = qobject_cast<PageChip*>(item)) {
            out << (chip->isSelected() ? QStringLiteral("[%1]").arg(chip->page())
                                       : QString::number(chip->page()));
        } else if (auto* text = qobject_cast<ClampedText*>(item)) {
            out << text->text();
        } else if (item == bar.previousButton()) {
            out << QStringLiteral("<");
        } else if (item == bar.nextButton()) {
            out << QStringLiteral(">");
        }
    }
    return out;
}

TEST(PaginationWindow, ShowsEveryPageUpToSevenThenFiveAroundTheCurrentOne) {
    struct Case {
        int current;
        int total;
        QList<int> window;
    };
    // Near an end the window slides and keeps its five pages: page 8 of 8 gives 4 to 8, page 4 of
    // 10 gives 2 to 6. A current page below 1 counts as page 1, and no pages give an empty list.
    const Case cases[] = {
        {1, 0, {}},
        {1, 1, {1}},
        {4, 7, {1, 2, 3, 4, 5, 6, 7}},
        {1, 8, {1, 2, 3, 4, 5}},
        {8, 8, {4, 5, 6, 7, 8}},
        {1, 10, {1, 2, 3, 4, 5}},
        {4, 10, {2, 3, 4, 5, 6}},
        {10, 10, {6, 7, 8, 9, 10}},
        {-3, 10, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.total);
        EXPECT_EQ(paginationWindow(c.current, c.total), c.window);
    }
}

TEST(PaginationBar, ReadsAsTheDesignSaysForEachPageCount) {
    struct Case {
        int current;
        int total;
        int items;
        QStringList reads;
    };
    // With no page or a single one, only the count is left, without arrows or page text. Page 1 of
    // 8 shows its window 1 to 5, an ellipsis and the last page; page 10 of 10 has nothing after
    // its window, which already ends on the last page.
    const Case cases[] = {
        {1, 0, 0, {"0 utilisateur(s)"}},
        {1, 1, 3, {"3 utilisateur(s)"}},
        {3, 7, 35, {"<", "1", "2", "[3]", "4", "5", "6", "7", ">", "35 utilisateur(s) — Page 3/7"}},
        {1, 8, 40, {"<", "[1]", "2", "3", "4", "5", "…", "8", ">", "40 utilisateur(s) — Page 1/8"}},
        {1,
         10,
         50,
         {"<", "[1]", "2", "3", "4", "5", "…", "10", ">", "50 utilisateur(s) — Page 1/10"}},
        // The ellipsis follows the window's ends only, even when no number is skipped.
        {4,
         10,
         50,
         {"<", "1", "…", "2", "3", "[4]", "5", "6", "…", "10", ">",
          "50 utilisateur(s) — Page 4/10"}},
        {10,
         10,
         50,
         {"<", "1", "…", "6", "7", "8", "9", "[10]", ">", "50 utilisateur(s) — Page 10/10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.total);
        // Nothing is clicked here, so an empty callback will do.
        PaginationBar bar(QStringLiteral("utilisateur(s)"), {});
        bar.setPage(c.current, c.total, c.items);
        EXPECT_EQ(reading(bar), c.reads);
    }
}

TEST(PaginationBar, ArrowsAreDisabledAtTheEndsAndAskForTheNeighbouringPage) {
    QList<int> asked;
    PaginationBar bar(QStringLiteral("ticket(s)"), [&](int page) { asked << page; });

    bar.setPage(1, 9, 42);
    EXPECT_FALSE(bar.previousButton()->isEnabled());
    EXPECT_TRUE(bar.nextButton()->isEnabled());
    QTest::mouseClick(bar.nextButton(), Qt::LeftButton);

    // The same bar is moved to the other end, so both arrows have to change their enabled state.
    bar.setPage(9, 9, 42);
    EXPECT_TRUE(bar.previousButton()->isEnabled());
    EXPECT_FALSE(bar.nextButton()->isEnabled());
    QTest::mouseClick(bar.previousButton(), Qt::LeftButton);
    QTest::mouseClick(bar.nextButton(), Qt::LeftButton);  // disabled: nothing

    // Page 2 is 1 + 1 and page 8 is 9 - 1. The click on the disabled arrow adds no third entry.
    EXPECT_EQ(asked, (QList<int>{2, 8}));
}

TEST(PaginationBar, TheCurrentChipIsInertAndOthersAskForTheirPage) {
    QList<int> asked;
    PaginationBar bar(QStringLiteral("ticket(s)"), [&](int page) { asked << page; });
    bar.setPage(1, 3, 30);
    // Three pages are few enough for each to have its chip. Page 1 stays current throughout, so of
    // the three clicks only those on 2 and 3 are recorded.
    const QList<PageChip*> chips = bar.findChildren<PageChip*>();
    ASSERT_EQ(chips.size(), 3);
    for (PageChip* chip : chips) {
        QTest::mouseClick(chip, Qt::LeftButton);
    }
    EXPECT_EQ(asked, (QList<int>{2, 3}));
}

TEST(PaginationBar, TooltipsFollowTheLanguageButPageStaysFrench) {
    PaginationBar french(QStringLiteral("utilisateur(s)"), {});
    french.setPage(2, 9, 42);
    EXPECT_EQ(french.previousButton()->toolTip(), QStringLiteral("Page précédente"));
    EXPECT_EQ(french.nextButton()->toolTip(), QStringLiteral("Page suivante"));

    // The French bar is checked before this switch, and the second bar is built after it, so each
    // one is made and read under its own language.
    ScopedLocalizations english(AppLocalizationsEn::instance());
    PaginationBar bar(QStringLiteral("user(s)"), {});
    bar.setPage(2, 9, 42);
    EXPECT_EQ(bar.previousButton()->toolTip(), QStringLiteral("Previous page"));
    EXPECT_EQ(bar.nextButton()->toolTip(), QStringLiteral("Next page"));
    EXPECT_EQ(bar.summary(), QStringLiteral("42 user(s) — Page 2/9"));
}

}  // namespace
