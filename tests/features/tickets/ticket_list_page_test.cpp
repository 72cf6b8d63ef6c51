/*
 * Drives the ticket list page as a user would, with search, ticks, deletions, rights, filters,
 * layouts and exports, against the fixture's server. Each test first sets the answer to GET
 * /tickets, because page() builds the page and returns after its first load. Expectations then
 * come from what the server received, the notifier's state, the texts painted and the recorded
 * snack bars and files. Confirmations are answered at once, and the clock stands still so that
 * file names are known.
 */
#include "features/tickets/presentation/ticket_list_page.h"
#include "core/time/fixed_clock.h"
#include "core/utils/file_saver.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_card_view.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/list_table_view.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/selection_bar.h"
#include "support/painted_texts.h"
#include "support/recording_snack_bars.h"
#include "support/save_dialog_ending.h"
#include "tickets_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int kActionsColumn = 9;  // view, edit, delete

// Stands in for the confirmation dialog and agrees at once, so that an awaited deletion does not
// stay waiting for a click.
QCoro::Task<bool> yes(QWidget*, ConfirmQuestion) {
    co_return true;
}

// Shortens the animations and holds of the progress dialog to a few milliseconds, since a deletion
// is awaited together with its dialog.
SaveProgressTimings quick() {
    SaveProgressTimings t;
    t.gauge = std::chrono::milliseconds(10);
    t.successHold = std::chrono::milliseconds(10);
    t.failureHold = std::chrono::milliseconds(10);
    t.ring = std::chrono::milliseconds(5);
    t.fade = std::chrono::milliseconds(5);
    return t;
}

class TicketListPageTest : public TicketsFixture {
  protected:
    void SetUp() override {
        TicketsFixture::SetUp();
        // setFileOpener hands back the opener it replaces. The stub reports success without
        // opening a program, and TearDown restores the former one because the setting would
        // outlast this fixture.
        opener_ = setFileOpener([](const QString&) { return true; });
    }
    void TearDown() override { setFileOpener(opener_); }

    // Signs in with the given rights, then builds the notifier and the page on that session. With
    // withSave the exported bytes are collected in saved_; without it deps.save stays empty and
    // the page uses its own way of saving.
    std::unique_ptr<TicketListPage> page(QStringList rights = allTicketRights(),
                                         bool withSave = true) {
        session_->signIn(1, std::move(rights));
        tickets_ = std::make_shared<TicketNotifier>(repository(), session_);
        TicketListPage::Dependencies deps{tickets_, session_, clock_, snackBars_, nullptr, {}};
        if (withSave) {
            // The outer lambda is a plain function that records the file; the inner one is the
            // coroutine and captures nothing. A coroutine keeps its parameters in its own frame
            // but reaches captures through the lambda object, which may be gone by the time it
            // resumes.
            deps.save = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
                saved_.append({name, bytes});
                return [](QString n) -> QCoro::Task<Result<QString>> {
                    co_return n;
                }(name);
            };
        }
        // A test may call page() several times on one server, so the wait below compares with the
        // requests already recorded instead of with zero.
        const int before = loads();
        auto p = std::make_unique<TicketListPage>(std::move(deps));
        p->confirmed().setConfirm(yes);
        p->confirmed().setTimings(quick());
        // Wide enough for the table layout; the card test narrows the window itself.
        p->resize(1280, 800);
        p->show();
        // Both conditions are needed: isLoading alone may still be false before the load starts,
        // and the request reaches the server before its answer is in the state. EXPECT is used
        // because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return loads() > before && !tickets_->list()->state().isLoading; }));
        return p;
    }

    int loads() const { return static_cast<int>(server_.requestsTo("GET", "/tickets").size()); }

    std::shared_ptr<TicketTestSession> session_ = std::make_shared<TicketTestSession>();
    std::shared_ptr<TicketNotifier> tickets_;
    // Export names carry this day, hence the "2026-03-05" in the expected file names.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    std::shared_ptr<RecordingSnackBars> snackBars_ = std::make_shared<RecordingSnackBars>();
    QList<std::pair<QString, QByteArray>> saved_;
    FileOpener opener_;
};

TEST_F(TicketListPageTest, PagesAreCountedByEight) {
    // A started page counts as a page: 17 tickets need 3 pages, 16 need exactly 2. No ticket gives
    // 0 pages and not 1.
    const std::pair<int, int> counts[] = {{17, 3}, {16, 2}, {8, 1}, {1, 1}, {0, 0}};
    for (const auto& [total, pages] : counts) {
        EXPECT_EQ(TicketListPage::pageCount(total), pages) << total;
    }
    // The arguments are the first id, the number of tickets on the page, the total and the page
    // number.
    server_.on("GET", "/tickets", ticketPage(1, 0, 0, 1));
    auto list = page();
    EXPECT_EQ(list->scaffold()->body(), ListPageScaffold::Body::empty);
    EXPECT_EQ(list->pagination()->totalPages(), 0);
    EXPECT_EQ(list->pagination()->summary(), QStringLiteral("0 ticket(s)"));
}

TEST_F(TicketListPageTest, TypingLoadsOnceWhenTypingPauses) {
    server_.on("GET", "/tickets", ticketPage(1, 8, 17, 1));
    auto list = page();
    const int before = loads();
    QLineEdit* field = list->filterBar()->searchBar()->field();
    QTest::keyClicks(field, "imp");
    // This pause is shorter than the search bar's delay, so "imp" must not be searched by itself;
    // the next letter starts the wait again.
    QTest::qWait(100);
    QTest::keyClicks(field, "r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads() == before + 1; }, 2000));
    // Waits on after the expected load, since a second one coming late would otherwise go
    // unnoticed.
    QTest::qWait(600);
    EXPECT_EQ(loads(), before + 1);
    EXPECT_EQ(server_.requestsTo("GET", "/tickets").last().queryValue("search"),
              QStringLiteral("impr"));

    // A letter typed and erased before the pause loads once, without a search.
    field->clear();
    // Clearing the field causes a load of its own. It has to be over before the next letter, so
    // that the count starts from a known value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads() == before + 2; }, 2000));
    QTest::keyClicks(field, "x");
    QTest::keyClick(field, Qt::Key_Backspace);
    // The count is still before + 2 after this wait: the letter and its erasure added no request
    // to the one made by the clearing.
    QTest::qWait(700);
    EXPECT_EQ(loads(), before + 2);
    EXPECT_FALSE(server_.requestsTo("GET", "/tickets").last().queryValue("search").has_value());
}

TEST_F(TicketListPageTest, TicksSurviveOtherPagesAndTheToolbarCountsThemAll) {
    // The answer depends on the page asked for: page 1 holds tickets 1 to 8 and page 2 holds 9 to
    // 16, so a tick can be traced to its page.
    server_.on("GET", "/tickets", [](const RecordedRequest& r) {
        const int page = r.queryValue("page").value_or("1").toInt();
        return ticketPage(page == 1 ? 1 : 9, 8, 17, page);
    });
    auto list = page();
    list->selectionButton(QStringLiteral("selectAll"))->click();
    EXPECT_EQ(list->selectionButton(QStringLiteral("selectAll"))->text(),
              QStringLiteral("Tout désélectionner"));
    // The button speaks for the page on view. None of 9 to 16 is ticked, so it offers to select
    // again although eight ticks remain on page 1.
    await(tickets_->list()->goToPage(2));
    EXPECT_EQ(list->selectionButton(QStringLiteral("selectAll"))->text(),
              QStringLiteral("Tout sélectionner"));
    list->selection().select(9);
    list->selection().select(10);
    // Eight from the first page and two from the second.
    EXPECT_EQ(list->selectionBar()->countLabel()->text(), QStringLiteral("10 sélectionné(s)"));
    await(tickets_->list()->goToPage(1));
    EXPECT_EQ(list->selectionButton(QStringLiteral("selectAll"))->text(),
              QStringLiteral("Tout désélectionner"));
    // Unticking everything also drops 9 and 10, which are not on the page shown.
    list->selectionButton(QStringLiteral("selectAll"))->click();
    EXPECT_TRUE(list->selection().isEmpty());
}

TEST_F(TicketListPageTest, ABulkDeletionGoesOnPastARefusal) {
    server_.on("GET", "/tickets", ticketPage(1, 8, 17, 1));
    server_.on("DELETE", "/tickets/1", FakeReply::empty(204));
    // The refusal is placed in the middle, so that the request for ticket 3 proves that the run
    // went on.
    server_.on("DELETE", "/tickets/2", FakeReply::failure(500, "Boum"));
    server_.on("DELETE", "/tickets/3", FakeReply::empty(204));
    auto list = page();
    for (ListKey id : {1, 2, 3}) {
        list->selection().select(id);
    }
    await(list->deleteSelection());
    QStringList paths;
    for (const RecordedRequest& r : server_.requests()) {
        if (r.method == "DELETE") {
            paths << r.path;
        }
    }
    EXPECT_EQ(paths, (QStringList{"/tickets/1", "/tickets/2", "/tickets/3"}));
    // Two of the three are gone: 17 - 2 is 15 and 8 - 2 is 6. The server's list answer is fixed at
    // 8 of 17, so these numbers come from removing the tickets locally and not from a new load.
    EXPECT_EQ(tickets_->list()->state().total, 15);
    EXPECT_EQ(tickets_->list()->state().items.size(), 6);
    // The refused one stays ticked for another try.
    EXPECT_EQ(list->selection().keys(), (QList<ListKey>{2}));
}

// Offline, deletions are kept in the offline queue: one is said with the queue's notice, several
// are counted as queued; none is said as a failure, and the queued ones leave the selection.
TEST_F(TicketListPageTest, QueuedDeletionsAreSaidAsQueued) {
    server_.on("GET", "/tickets", ticketPage(1, 8, 17, 1));
    // Comes before page(), which asks the fixture for its repository. The list is loaded while
    // still online; the connection is cut only afterwards.
    useCuttableWrites();
    auto list = page();
    connectivity_->setOnline(false);
    writes_->cut();

    // The task is started but not awaited yet, because the dialog's ending has to be caught while
    // the deletion is still running. Awaiting it comes after.
    auto one = list->removeItem(tickets_->list()->state().items.first());
    const std::optional<SaveDialogEnding> queued =
        waitForSaveDialogEnding(list.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->message,
              QStringLiteral("Opération mise en file d'attente — elle sera synchronisée au retour "
                             "en ligne."));
    await(std::move(one));
    // Runs the pending deleteLater calls now, so that a dialog left over from the first deletion
    // is not there when the second one is awaited.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (ListKey id : {2, 3}) {
        list->selection().select(id);
    }
    auto several = list->deleteSelection();
    const std::optional<SaveDialogEnding> counted =
        waitForSaveDialogEnding(list.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->message, QStringLiteral("2 mis en file d'attente"));
    await(std::move(several));
    EXPECT_TRUE(list->selection().isEmpty());
    // One from the single removal and two from the selection.
    EXPECT_EQ(await(sync_->getPendingCount()), 3);
}

TEST_F(TicketListPageTest, RightsDecideWhatIsOffered) {
    server_.on("GET", "/tickets", ticketPage(1, 3, 3, 1));
    struct Case {
        const char* name;
        QStringList rights;
        bool create, edit, remove;
    };
    const Case cases[] = {
        {"every right", allTicketRights(), true, true, true},
        {"no deletion", {"tickets.creer", "tickets.modifier"}, true, true, false},
        {"none", {}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own page and notifier, with the session signed in again under the
        // rights of the case.
        auto list = page(c.rights);
        // With a ticked row the selection buttons have something to act on, so the right alone
        // decides whether the deletion is offered.
        list->selection().select(1);
        // The cell holds its actions as bits: 1 for viewing, 2 for editing, 4 for deleting. Rights
        // to create and edit without deleting therefore give 3.
        const quint32 actions = list->model()->cell(0, kActionsColumn).actions;
        EXPECT_EQ(list->createButton()->isVisibleTo(list.get()), c.create);
        EXPECT_EQ((actions & 2u) != 0, c.edit);
        EXPECT_EQ((actions & 4u) != 0, c.remove);
        EXPECT_EQ(actions & 1u, 1u);  // viewing needs no right
        // The card's menu offers the deletion only with its right.
        QMenu* menu = list->openCardMenu(list->model()->item(0));
        EXPECT_EQ(menu->actions().size(), c.remove ? 2 : 1);
        // The menu is returned while open and belongs to the caller, who has to delete it.
        delete menu;
        EXPECT_EQ(list->selectionButton(QStringLiteral("delete"))->isVisibleTo(list.get()),
                  c.remove);
        // Ticking and exporting the selection need no right.
        EXPECT_TRUE(list->selectionButton(QStringLiteral("pdf"))->isVisibleTo(list.get()));
        EXPECT_TRUE(list->model()->isCheckable(0));
    }
}

TEST_F(TicketListPageTest, EachDropDownNamesItsAllEntry) {
    server_.on("GET", "/tickets", ticketPage(1, 3, 3, 1));
    auto list = page();
    const std::pair<FilterChoice*, const char*> cases[] = {
        {list->statusChoice(), "Tous les statuts"},
        {list->priorityChoice(), "Toutes les priorités"},
        {list->categoryChoice(), "Toutes les catégories"},
    };
    for (const auto& [choice, all] : cases) {
        SCOPED_TRACE(all);
        EXPECT_EQ(choice->box()->itemText(0), QString::fromUtf8(all));
        EXPECT_EQ(choice->box()->currentIndex(), 0);
    }
    // Each count includes the "all" entry: four statuses, four priorities and seven categories.
    EXPECT_EQ(list->statusChoice()->box()->count(), 5);
    EXPECT_EQ(list->priorityChoice()->box()->count(), 5);
    EXPECT_EQ(list->categoryChoice()->box()->count(), 8);
}

TEST_F(TicketListPageTest, TheTableShowsBadgesAndADashForWhatIsMissing) {
    QJsonObject bare = ticketJson(1, QStringLiteral("Sans date"));
    // Both dashes expected below belong to this ticket, one for its date and one for its agent.
    // The other ticket has both values and must not add a third.
    bare.remove(QStringLiteral("date_creation"));
    QJsonObject full = ticketJson(2, QStringLiteral("Avec agent"));
    full.insert(QStringLiteral("agent_qelt_nom"), QStringLiteral("Koné Aminata"));
    server_.on("GET", "/tickets",
               FakeReply::json(200, QJsonObject{{QStringLiteral("success"), true},
                                                {QStringLiteral("data"), QJsonArray{bare, full}},
                                                {QStringLiteral("pagination"),
                                                 QJsonObject{{QStringLiteral("total"), 2},
                                                             {QStringLiteral("page"), 1}}}}));
    auto list = page();
    ASSERT_EQ(list->model()->size(), 2);
    // Category, status, priority: icons before the category and the priority, a dot before
    // the status.
    EXPECT_FALSE(list->model()->cell(0, 3).icon.isNull());
    EXPECT_TRUE(list->model()->cell(0, 4).icon.isNull());
    EXPECT_FALSE(list->model()->cell(0, 5).icon.isNull());
    // The texts are gathered from what the table paints, because its cells are not widgets that
    // could be asked for their text.
    const QStringList texts = PaintedTexts::textsOf(list->content()->table()->viewport());
    EXPECT_EQ(texts.count(QStringLiteral("—")), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Koné Aminata")));
    EXPECT_TRUE(texts.contains(QStringLiteral("02/03/2026")));
}

TEST_F(TicketListPageTest, ANarrowWindowPaintsEachTicketAsACard) {
    server_.on("GET", "/tickets", ticketPage(1, 2, 2, 1));
    auto list = page();
    list->resize(700, 800);
    // The change of layout is waited for, since the cards' viewport is what gets read next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->content()->isDesktop(); }));
    QTest::qWait(50);
    QWidget* cards = list->content()->cards()->viewport();
    const QStringList texts = PaintedTexts::textsOf(cards);
    for (const char* text : {"#1 Ticket 1", "#2 Ticket 2", "Plus rien ne sort", "Non assigné"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text)))
            << text << " in " << texts.join(u'|').toStdString();
    }
    // The date is only the beginning of a longer text on the card, so it is looked for in the
    // joined texts and not as an entry of its own.
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("02/03/2026 ")));
    // The card's menu: the detail first, then the deletion.
    QMenu* menu = list->openCardMenu(list->model()->item(0));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Voir détails"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Archiver"));
    delete menu;
}

TEST_F(TicketListPageTest, ExportsAskForTheFiltersOrTheTicksAndNameTheFileByTheDay) {
    server_.on("GET", "/tickets", ticketPage(1, 8, 40, 1));
    server_.on("GET", "/tickets/export", FakeReply::raw(200, "%PDF-1.4", "application/pdf"));
    auto list = page();
    // The category is left unset here, and the query expected below has no key for it: an absent
    // filter is omitted and not sent empty.
    await(tickets_->list()->setFilters({QStringLiteral("ouvert"), QStringLiteral("haute"),
                                        std::nullopt, QStringLiteral("imprimante")}));
    EXPECT_TRUE(await(list->exportButton()->exporter()->run(ExportFormat::csv)));
    // Tickets 12 and 40 are not on the loaded page, and the ids are not in rising order. The
    // request must still name all three, as "12,5,40" in the order of ticking.
    for (ListKey id : {12, 5, 40}) {
        list->selection().select(id);
    }
    EXPECT_TRUE(await(list->selectionExporter()->run(ExportFormat::pdf)));

    const QList<RecordedRequest> asked = server_.requestsTo("GET", "/tickets/export");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].query, (QList<QPair<QString, QString>>{{"format", "csv"},
                                                              {"statut", "ouvert"},
                                                              {"priorite", "haute"},
                                                              {"search", "imprimante"}}));
    // An export of the selection sends the ids alone; the filters still set on the list are left
    // out.
    EXPECT_EQ(asked[1].query,
              (QList<QPair<QString, QString>>{{"format", "pdf"}, {"ids", "12,5,40"}}));
    ASSERT_EQ(saved_.size(), 2);
    EXPECT_EQ(saved_[0].first, QStringLiteral("tickets_2026-03-05.csv"));
    EXPECT_EQ(saved_[1].first, QStringLiteral("tickets_selection_2026-03-05.pdf"));
    ASSERT_EQ(snackBars_->shown.size(), 2);
    EXPECT_EQ(snackBars_->shown[0].first, QStringLiteral("Export CSV téléchargé"));
    EXPECT_EQ(snackBars_->shown[1].first, QStringLiteral("Point des tickets exporté en PDF"));
    // Exporting does not use up the selection, unlike a deletion that succeeds.
    EXPECT_EQ(list->selection().count(), 3);

    // A refused export says why and gives both buttons back.
    server_.on("GET", "/tickets/export", FakeReply::failure(500, "Boum"));
    EXPECT_FALSE(await(list->selectionExporter()->run(ExportFormat::pdf)));
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    EXPECT_TRUE(
        snackBars_->shown.last().first.startsWith(QStringLiteral("Erreur lors de l'export : ")));
    EXPECT_TRUE(list->exportButton()->isEnabled());
    EXPECT_TRUE(list->selectionButton(QStringLiteral("pdf"))->isEnabled());
}

TEST_F(TicketListPageTest, AnExportLandsInTheUsersPrivateFolder) {
    server_.on("GET", "/tickets", ticketPage(1, 8, 40, 1));
    server_.on("GET", "/tickets/export", FakeReply::raw(200, "id;sujet\n", "text/csv"));
    // Without the recording save the page writes a real file, which is the point of this test.
    auto list = page(allTicketRights(), false);
    EXPECT_TRUE(await(list->exportButton()->exporter()->run(ExportFormat::csv)));
    const QString folder = privateTemporaryFolder();
    const QFileInfo file(QDir(folder).filePath(QStringLiteral("tickets_2026-03-05.csv")));
    ASSERT_TRUE(file.exists());
    // The mask keeps the read and write bits of group and others, and none of them may be set on
    // the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // entryList does not look into subfolders, so this shows that the file was not put directly in
    // the shared temporary directory.
    EXPECT_TRUE(
        QDir(QDir::tempPath()).entryList({QStringLiteral("tickets_2026-03-05.csv")}).isEmpty());
}

}  // namespace
