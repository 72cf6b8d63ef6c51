/*
 * Checks that search bars, filter choices, pagination and selection bars stay in step with the
 * controller or selection behind them. In the filter tests, input goes through a binding to a
 * paged list controller, whose loads end in a scripted fetch that records search, type and page;
 * counting those fetches shows a missing, doubled or echoed load. State also flows back from
 * controller to widgets, and must not be reported as new input. The other tests use a selection or
 * a callback directly. Waits are chosen longer than the search pause, so a late report would be
 * noticed.
 */
#include "shared/components/filter_bar.h"

#include "core/theme/color_scheme.h"
#include "shared/components/selection_bar.h"
#include "shared/kit/paged_list_binding.h"

#include "scripted_call.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/list_selection.h"
#include "shared/components/round_icon_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Site {
    int id = 0;
    bool operator==(const Site&) const = default;
};

// Both filters are optional, and `isActive` asks whether a value is present, not whether it has
// text: an optional holding an empty string would count as active.
struct SiteFilters {
    std::optional<QString> search;
    std::optional<QString> type;
    bool isActive() const { return search || type; }
    bool operator==(const SiteFilters&) const = default;
};

using Sites = PagedListController<Site, SiteFilters>;
using Bind = PagedListBinding<Site, SiteFilters>;

// What a person's pick in the drop-down does: the index changes, then `activated`.
void choose(FilterChoice* choice, int index) {
    // In Qt, setting the index from code does not emit `activated`, which is why the next line
    // emits it by hand.
    choice->box()->setCurrentIndex(index);
    Q_EMIT choice->box()->activated(index);
}

// Wires a filter bar with one choice to a real controller, leaving just the fetch scripted. The
// binding is done in SetUp, so each test starts with widgets and controller connected and no fetch
// made.
class FilterBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sites = std::make_shared<Sites>(
            [this](SiteFilters f, int page) {
                // Absent filters are recorded as empty strings, so an unfiltered first page reads
                // as ("", "", 1) in the expectations.
                return fetches.call(
                    {f.search.value_or(QString()), f.type.value_or(QString()), page});
            },
            [](const Site& s) { return ListKey(s.id); }, 10);
        // The 40 ms pause keeps the tests short; the fixed waits of 80 and 100 ms below are meant
        // to outlast it.
        bar = new FilterBar(QStringLiteral("Rechercher un site..."), &page,
                            std::chrono::milliseconds(40));
        // The "all" entry takes index 0, so the options start at 1: `choose(type, 2)` selects
        // "service".
        type = bar->addChoice(
            new FilterChoice(QStringLiteral("Tous les types"),
                             {{QStringLiteral("DREN"), QStringLiteral("dren")},
                              {QStringLiteral("Service"), QStringLiteral("service")}}));
        // The member pointers tell the binding which field of SiteFilters each widget reads and
        // writes.
        Bind::search(bar, sites, &SiteFilters::search);
        Bind::choice(type, sites, &SiteFilters::type);
        Bind::reset(bar, sites, [](const SiteFilters& f) { return f.isActive(); });
        page.show();
    }

    void typeSearch(const QString& text) {
        QTest::keyClicks(bar->searchBar()->field(), text);
        // Past the pause: the report goes out when the timer fires.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !bar->searchBar()->isPending(); }, 2000));
    }

    QWidget page;
    std::shared_ptr<Sites> sites;
    ScriptedCall<Result<Paginated<Site>>> fetches;
    FilterBar* bar = nullptr;
    FilterChoice* type = nullptr;
};

TEST_F(FilterBarTest, TypingLoadsOnceThePauseIsOverAndChoosingLoadsAtOnce) {
    typeSearch(QStringLiteral("nord"));
    // Four keystrokes give one fetch, as the text is reported after the pause and not per letter.
    ASSERT_EQ(fetches.count(), 1u);
    EXPECT_EQ(fetches.args(0), (QVariantList{QStringLiteral("nord"), QString(), 1}));
    choose(type, 2);
    ASSERT_EQ(fetches.count(), 2u);
    // Choosing a type keeps the search already in place and asks for page 1.
    EXPECT_EQ(fetches.args(1),
              (QVariantList{QStringLiteral("nord"), QStringLiteral("service"), 1}));
    EXPECT_TRUE(type->clearButton()->isVisibleTo(&page));
    EXPECT_TRUE(bar->resetButton()->isVisibleTo(&page));
}

TEST_F(FilterBarTest, ResetWithASearchTypedLoadsOnce) {
    typeSearch(QStringLiteral("nord"));
    choose(type, 1);
    QTest::keyClicks(bar->searchBar()->field(), QStringLiteral("e"));  // still pending
    // Two fetches so far, one for "nord" and one for the choice. The extra "e" has not been
    // reported yet, so the reset has a pending report to drop.
    const size_t before = fetches.count();
    QTest::mouseClick(bar->resetButton(), Qt::LeftButton);
    // Long enough for the pending "e" to fire if the reset had left it running, which would show
    // up as a second extra fetch.
    QTest::qWait(100);
    ASSERT_EQ(fetches.count(), before + 1);
    EXPECT_EQ(fetches.args(before), (QVariantList{QString(), QString(), 1}));
    EXPECT_TRUE(bar->searchBar()->text().isEmpty());
    EXPECT_EQ(type->box()->currentIndex(), 0);
    EXPECT_FALSE(bar->resetButton()->isVisibleTo(&page));
}

TEST_F(FilterBarTest, TypingGoesOnWhileAnAnswerLandsAndTheLastTextIsSearched) {
    QLineEdit* field = bar->searchBar()->field();
    typeSearch(QStringLiteral("nor"));
    ASSERT_EQ(fetches.count(), 1u);
    // More letters while the first search's page is on its way; the page lands meanwhile.
    QTest::keyClicks(field, QStringLiteral("d-e"));
    // The rest of the test means something only if the pause is still running when the page lands.
    ASSERT_TRUE(bar->searchBar()->isPending());
    Paginated<Site> found;
    found.items = {Site{3}};
    found.total = 1;
    found.page = 1;
    // The answer changes the controller's state while its filter still says "nor". The field must
    // keep "nord-e" and not be set back to the older search.
    fetches.answer(0, found);
    ASSERT_EQ(sites->state().items.size(), 1u);
    EXPECT_EQ(field->text(), QStringLiteral("nord-e"));
    EXPECT_TRUE(bar->searchBar()->isPending());
    QTest::keyClicks(field, QStringLiteral("st"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !bar->searchBar()->isPending(); }, 2000));
    EXPECT_EQ(field->text(), QStringLiteral("nord-est"));
    ASSERT_EQ(fetches.count(), 2u);
    // The second fetch goes straight from "nor" to "nord-est"; the text in between was never
    // searched.
    EXPECT_EQ(fetches.args(1), (QVariantList{QStringLiteral("nord-est"), QString(), 1}));
}

TEST_F(FilterBarTest, TheWidgetsFollowTheControllersFiltersWithoutReportingBack) {
    // Changes the filters from the controller's side, so the widgets have to be updated without
    // reporting the new values as a person's input.
    sites->setFilters(SiteFilters{QStringLiteral("sud"), QStringLiteral("dren")});
    QTest::qWait(80);
    EXPECT_EQ(fetches.count(), 1u);  // the controller's own load; no echo from the widgets
    EXPECT_EQ(bar->searchBar()->text(), QStringLiteral("sud"));
    EXPECT_EQ(type->value(), QVariant(QStringLiteral("dren")));
    EXPECT_TRUE(bar->resetButton()->isVisibleTo(&page));
    sites->reset();
    QTest::qWait(80);
    // Resetting the controller clears its filters but does not load, so the count stays at 1; an
    // echo from the widgets would raise it.
    EXPECT_EQ(fetches.count(), 1u);
    EXPECT_TRUE(bar->searchBar()->text().isEmpty());
    EXPECT_FALSE(type->value().has_value());
}

TEST_F(FilterBarTest, TheChoicesClearButtonGoesBackToAll) {
    choose(type, 1);
    QTest::mouseClick(type->clearButton(), Qt::LeftButton);
    // One fetch for the choice and one for clearing it, with no pause to wait out.
    ASSERT_EQ(fetches.count(), 2u);
    EXPECT_EQ(fetches.args(1), (QVariantList{QString(), QString(), 1}));
    EXPECT_FALSE(type->clearButton()->isVisibleTo(&page));
}

TEST_F(FilterBarTest, ThePaginationBarAsksTheControllerForAnotherPage) {
    PaginationBar* pagination = Bind::pagination(QStringLiteral("site(s)"), sites);
    // The bar is created without a parent, so the page is made its owner here.
    pagination->setParent(&page);
    sites->load(1);
    Paginated<Site> first;
    first.items = {Site{1}};
    first.total = 25;
    first.page = 1;
    fetches.answer(0, first);
    // The page count follows the answer's total of 25, not the single item it carries.
    EXPECT_EQ(pagination->totalPages(), 3);
    QTest::mouseClick(pagination->nextButton(), Qt::LeftButton);
    ASSERT_EQ(fetches.count(), 2u);
    // Position 2 of the recorded arguments is the page number.
    EXPECT_EQ(fetches.args(1).at(2).toInt(), 2);
}

TEST(SelectionBar, FollowsItsSelectionAndClearsIt) {
    QWidget page;
    ListSelection selection;
    auto* bar = new SelectionBar(
        &selection, [](int n) { return QString::number(n) + QStringLiteral(" sélectionné(s)"); },
        &page);
    int bulk = 0;
    QToolButton* remove = bar->addAction(
        QIcon(), QStringLiteral("Supprimer"), [&] { ++bulk; }, true);
    page.show();
    // With nothing selected the bar hides itself, even though its page is shown.
    EXPECT_FALSE(bar->isVisibleTo(&page));
    selection.select(4);
    selection.select(9);
    EXPECT_TRUE(bar->isVisibleTo(&page));
    EXPECT_EQ(bar->countLabel()->text(), QStringLiteral("2 sélectionné(s)"));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(bulk, 1);
    bar->setBusy(true);
    EXPECT_FALSE(remove->isEnabled());
    // Busy disables the action button but not the clear button, so the selection can still be
    // emptied.
    QTest::mouseClick(bar->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_FALSE(bar->isVisibleTo(&page));
}

TEST(SelectionBar, SelectAllTicksThePageThenClearsEveryPage) {
    QWidget page;
    ListSelection selection;
    // Captured by reference below, so assigning a new list changes what the bar is told is on
    // screen.
    QList<ListKey> shown{1, 2, 3};
    auto* bar = new SelectionBar(&selection, {}, &page);
    QToolButton* all = bar->addSelectAll(QIcon(), [&shown] { return shown; });
    EXPECT_EQ(all->text(), QStringLiteral("Tout sélectionner"));

    selection.select(9);  // ticked on another page
    all->click();
    // The key from the other page stays, and the shown keys are added after it in their own order.
    EXPECT_EQ(selection.keys(), (QList<ListKey>{9, 1, 2, 3}));
    EXPECT_EQ(all->text(), QStringLiteral("Tout désélectionner"));

    // Another page on screen: the text follows once the page says so.
    shown = {4, 5};
    bar->refreshSelectAll();
    // The selection holds 9, 1, 2 and 3 but neither 4 nor 5, so the button offers to select again.
    EXPECT_EQ(all->text(), QStringLiteral("Tout sélectionner"));
    all->click();
    EXPECT_EQ(all->text(), QStringLiteral("Tout désélectionner"));
    all->click();  // as the button says: every page's ticks go
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_EQ(all->text(), QStringLiteral("Tout sélectionner"));
}

TEST(SelectionBar, TakesTheTintOfThePagesThemeAfterAChange) {
    QWidget page;
    ListSelection selection;
    auto* bar = new SelectionBar(&selection, {}, &page);
    selection.select(1);
    page.show();
    EXPECT_EQ(bar->palette().color(QPalette::Window), ColorScheme::light().primaryContainer);
    // Starts from the page's own palette and replaces three roles with dark values; the bar is
    // expected to pick its tint from what it inherits.
    QPalette dark = page.palette();
    dark.setColor(QPalette::Window, ColorScheme::dark().background);
    dark.setColor(QPalette::Base, ColorScheme::dark().surface);
    dark.setColor(QPalette::Text, ColorScheme::dark().onSurface);
    page.setPalette(dark);
    // Checked without running the event loop, so the bar has to react during `setPalette` itself.
    EXPECT_EQ(bar->palette().color(QPalette::Window), ColorScheme::dark().primaryContainer);
    EXPECT_EQ(bar->palette().color(QPalette::WindowText), ColorScheme::dark().onPrimaryContainer);
}

TEST(DebouncedSearchBar, SetTextShowsTheTextWithoutReportingIt) {
    int reports = 0;
    DebouncedSearchBar bar(
        QStringLiteral("Rechercher"), [&](const QString&) { ++reports; }, nullptr,
        std::chrono::milliseconds(20));
    QTest::keyClicks(bar.field(), QStringLiteral("ab"));
    bar.setText(QStringLiteral("xyz"));  // drops the pending report too
    // Three times the 20 ms pause, enough for a report of either "ab" or "xyz" to have shown up.
    QTest::qWait(60);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(bar.text(), QStringLiteral("xyz"));
    // The clear action follows text set from code as well as typed text.
    EXPECT_TRUE(bar.clearAction()->isVisible());
}

}  // namespace
