/*
 * Drives the intervention list page against a fake server and checks both what the page shows and
 * what it sends. A test opens the page, works its controls, waits for the load to end, then
 * compares the recorded requests and the notifier's state with what it expects. Filters, exports,
 * rights and bulk deletion are covered, and a last test measures the chips at a narrow width. The
 * page and the tests read the same notifier, so waiting has to come between an action and the
 * checks that follow it.
 */
#include "interventions_app_fixture.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_chip_row.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_hero.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "support/cut_chips.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

using Query = QList<QPair<QString, QString>>;

class InterventionListPageTest : public InterventionsAppFixture {
  protected:
    // Takes the newest recorded list request, or an empty query when none was sent. The pairs keep
    // the order in which they were sent, so comparing with a Query checks the order of the
    // parameters too.
    Query lastListQuery() const {
        const auto sent = server_.requestsTo("GET", "/interventions");
        return sent.isEmpty() ? Query{} : sent.last().query;
    }
    // Follows the loading flag, not a given request. It returns at once when nothing is loading,
    // so call it after the action that starts the load.
    void waitIdle() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notifier()->list()->state().isLoading; }));
    }
    // Picks an entry by its data value, as a user would. A missing value ends this helper, but the
    // calling test goes on.
    void choose(FilterChoice* choice, const QString& value) {
        QComboBox* box = choice->box();
        const int index = box->findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        box->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, so setCurrentIndex alone would
        // not look like one; the signal is sent by hand.
        Q_EMIT box->activated(index);
    }
};

TEST_F(InterventionListPageTest, OpensWithTheSeededPageFiguresAndTodaysChip) {
    InterventionListPage* page = open();
    const auto& list = notifier()->list()->state();
    EXPECT_EQ(list.items.size(), 8);
    EXPECT_EQ(list.total, 18);
    // 18 rows at 8 a page make 3 pages: 8, 8 and 2.
    EXPECT_EQ(list.pageCount(), 3);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}}));
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);
    const auto& state = notifier()->state();
    ASSERT_TRUE(state.stats);
    EXPECT_EQ(state.stats->total, 18);
    EXPECT_EQ(state.todayInterventions.size(), 3);
    // Loose values of the seeded rows read as numbers.
    bool rated = false;
    for (const Intervention& i : list.items) {
        rated = rated || i.satisfaction.has_value();
    }
    EXPECT_TRUE(rated);
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
}

TEST_F(InterventionListPageTest, ChipsAndTheDropDownShowOneStatus) {
    InterventionListPage* page = open();
    // A cancelled status has no chip: none is selected.
    choose(page->statusChoice(), QStringLiteral("annulee"));
    waitIdle();
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}, {"statut", "annulee"}}));
    EXPECT_FALSE(page->filterChips()->hasChecked());
    for (const Intervention& i : notifier()->list()->state().items) {
        EXPECT_EQ(i.statut, InterventionStatus::annulee);
    }
    // "Toutes" clears it.
    page->filterChips()->chips().first()->click();
    waitIdle();
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "8"}}));
    EXPECT_FALSE(page->statusChoice()->value());
    // A chip sets the drop-down; clicking it again loads again.
    page->filterChips()->chips()[2]->click();
    waitIdle();
    EXPECT_EQ(page->statusChoice()->value(), QVariant(QStringLiteral("en_cours")));
    // Counted before the second click: the repeated query would look the same as the last one, so
    // a higher count is what proves a new load.
    const auto before = server_.requestsTo("GET", "/interventions").size();
    page->filterChips()->chips()[2]->click();
    waitIdle();
    EXPECT_EQ(server_.requestsTo("GET", "/interventions").size(), before + 1);
    EXPECT_TRUE(page->filterChips()->chips()[2]->isChecked());
}

TEST_F(InterventionListPageTest, ExportsSendTheStatusAndSearchNeverTheTypeOrOnlyTheSelection) {
    InterventionListPage* page = open();
    // The type filter is set so that its absence from the export query below means something.
    choose(page->typeChoice(), QStringLiteral("corrective"));
    waitIdle();
    page->filterChips()->chips()[3]->click();  // terminee
    waitIdle();
    // The search goes straight to the list's notifier. The returned task is not awaited; waitIdle
    // follows the load through the state instead.
    notifier()->list()->updateFilters(
        [](InterventionFilters& f) { f.search = QStringLiteral("r"); });
    waitIdle();

    // Index 1 among the export choices is CSV, as the format in the query confirms.
    QAction* csv = page->exportButton()->choiceActions()[1];
    csv->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved_.size() == 1; }));
    auto sent = server_.requestsTo("GET", "/interventions/export");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].query, (Query{{"format", "csv"}, {"statut", "terminee"}, {"search", "r"}}));
    EXPECT_EQ(sent[0].header("Accept"), QByteArray("text/csv"));
    EXPECT_EQ(saved_[0].first, "interventions_2026-03-02.csv");

    // The selection, in the order ticked: only the format and the ids.
    const auto& items = notifier()->list()->state().items;
    ASSERT_GE(items.size(), 2);
    // The second row is ticked before the first, so the order ticked differs from the order shown
    // and the ids must come out as second, first.
    page->selection().select(*items[1].id);
    page->selection().select(*items[0].id);
    // A saved file does not prove that the exporter is free again, so the next export waits for
    // the busy flag to clear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->exportButton()->exporter()->isBusy(); }));
    page->selectionButton(QStringLiteral("pdf"))->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved_.size() == 2; }));
    sent = server_.requestsTo("GET", "/interventions/export");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(
        sent[1].query,
        (Query{{"format", "pdf"},
               {"ids", QString::number(*items[1].id) + "," + QString::number(*items[0].id)}}));
    EXPECT_EQ(sent[1].header("Accept"), QByteArray("application/pdf"));
    EXPECT_EQ(saved_[1].first, "interventions_selection_2026-03-02.pdf");
    // An export leaves the selection as it was, so the same rows can be used again.
    EXPECT_EQ(page->selection().count(), 2);
}

TEST_F(InterventionListPageTest, RightsDecideTheControls) {
    // The regional administrator plans and edits but does not delete; selection and export stay.
    InterventionListPage* page = open(QStringLiteral("regional@korvane.example"));
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
    EXPECT_FALSE(
        page->selectionButton(QStringLiteral("delete"))->isVisibleTo(page->selectionBar()));
    EXPECT_TRUE(page->selectionButton(QStringLiteral("pdf"))->isVisibleTo(page->selectionBar()));
    // The last column's cell carries the row's actions as a bit mask: 0b011 has bits 0 and 1 set
    // and bit 2, the deletion, clear.
    const ListCell actions = page->model()->cell(0, page->model()->columnCount() - 1);
    EXPECT_EQ(actions.actions, 0b011u);  // view and edit, no delete
    EXPECT_EQ(page->model()->card(0).actions, 0u);
}

TEST_F(InterventionListPageTest, ABulkDeletionCountsAndEmptiesTheSelection) {
    InterventionListPage* page = open();
    const auto items = notifier()->list()->state().items;
    // Held by value, so it still has the figure from before the deletion when it is compared at
    // the end.
    const int total = notifier()->list()->state().total;
    // The second of the three deletions is refused. The total must then fall by 2, from 18 to 16,
    // which shows that the failure does not stop the third.
    server_.enqueue("DELETE", "/interventions/" + QString::number(*items[1].id),
                    FakeReply::failure(500, "panne"));
    for (int n = 0; n < 3; ++n) {
        page->selection().select(*items[n].id);
    }
    // Stands in for the dialog and must be set before the click. It checks that the question
    // counts the selected rows, then agrees.
    page->confirmed().setConfirm([](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
        EXPECT_EQ(q.title, "Supprimer 3 intervention(s) ?");
        co_return true;
    });
    page->selectionButton(QStringLiteral("delete"))->click();
    // The emptied selection marks the end of the run, and it empties even though one row was
    // refused. The total and the message are read after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->selection().isEmpty(); }, 5000));
    EXPECT_EQ(notifier()->list()->state().total, total - 2);
    EXPECT_EQ(notifier()->state().errorMessage.has_value(), true);
}

}  // namespace

namespace {

TEST_F(InterventionListPageTest, EveryTypeAndStatusChipShowsWholeBesideTheSidebar) {
    // 1280 less the sidebar: what the page has in a 1280-pixel window.
    InterventionListPage* page = open(QStringLiteral("admin@korvane.example"), 1020);
    ListTableView* table = page->content()->table();
    // At this width the page still has to show its table, since the chips are looked for there.
    ASSERT_TRUE(table->isVisible());
    QStringList cut;
    for (int p = 1; p <= notifier()->list()->state().pageCount(); ++p) {
        // Waits for the page to load, so that the chips measured belong to its rows. The names
        // pile up over the pages, and one failure reports them together.
        QCoro::waitFor(notifier()->list()->goToPage(p));
        cut << cutChipsOf(table);
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u", ").toStdString();
}

}  // namespace
