#include "core/time/fixed_clock.h"
#include "features/auth/domain/session_source.h"
#include "features/auth/recording_navigator.h"
#include "features/offline/presentation/snack_bar_presenter.h"
#include "features/stock/presentation/magasin_form_page.h"
#include "features/stock/presentation/magasin_list_page.h"
#include "features/stock/presentation/magasin_notifier.h"
#include "features/stock/presentation/stock_filter_notifier.h"
#include "features/stock/presentation/stock_import_report_dialog.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/form_field.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/import_report_dialog.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "stock_fixture.h"
#include "stock_page_support.h"
#include "support/coro.h"
#include "support/save_dialog_ending.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoroSignal>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// The store pages are governed by the "mouvements" rights; a test passes a choice of these strings
// to page() or form(), which signs the session in with them.
const QString kStoreCreate = QStringLiteral("mouvements.creer");
const QString kStoreEdit = QStringLiteral("mouvements.modifier");
const QString kStoreDelete = QStringLiteral("mouvements.supprimer");
const QString kStoreRead = QStringLiteral("mouvements.lire");

// The id is repeated in the label and the address so that a row can be recognised by its text: id
// 2 gives "Magasin 2" and "Rue 2", and the deletion test expects that label in its question.
QJsonObject magasinJson(int id) {
    return QJsonObject{{"id", id},
                       {"libelle", QStringLiteral("Magasin %1").arg(id)},
                       {"region", "Abidjan 1"},
                       {"adresse", QStringLiteral("Rue %1").arg(id)}};
}

// Ids run from `from` to `from + count - 1`; a count of zero gives an empty array, which is how a
// page past the end is served.
QJsonArray magasinRows(int from, int count) {
    QJsonArray list;
    for (int id = from; id < from + count; ++id) {
        list.append(magasinJson(id));
    }
    return list;
}

// Cuts the save dialog's durations to 5 or 10 ms, so that they take next to nothing out of the
// five seconds QTest::qWaitFor allows by default.
SaveProgressTimings quick() {
    SaveProgressTimings t;
    t.gauge = 10ms;
    t.successHold = 10ms;
    t.failureHold = 10ms;
    t.ring = 5ms;
    t.fade = 5ms;
    return t;
}

// A gate the test opens: its time-out is what the waiting side awaits.
class Gate {
  public:
    // Single shot, so one open() gives one time-out; a repeating timer with a zero interval would
    // fire on every pass of the event loop.
    Gate() { timer.setSingleShot(true); }
    // A zero interval fires from the event loop and not inside this call, so the waiting coroutine
    // resumes only once the test lets the loop run. The signal is not remembered: something must
    // already be awaiting it when it fires.
    void open() { timer.start(0); }
    QTimer timer;
};

// The file picker as the test answers it: each pick waits until the test gives its answer.
class ScriptedPicker final : public FilePicker {
  public:
    // A QCoro task starts running as soon as it is called, so the request is recorded before the
    // caller gets control back. Tests rely on this when they count the requests right after
    // starting an import.
    QCoro::Task<FilePick> pickFile(QWidget*, FileRequest request) override {
        requests.append(request);
        co_await qCoro(&gate.timer, &QTimer::timeout);
        // Read after the wait, so it is the pick that answer() stored while this coroutine was
        // suspended.
        const FilePick answer = next;
        co_return answer;
    }
    // Call it while a pick is waiting, then return to the event loop: the pick takes effect when
    // the gate's timer fires, not when this method returns.
    void answer(FilePick pick) {
        next = std::move(pick);
        gate.open();
    }
    Gate gate;
    FilePick next;
    QList<FileRequest> requests;
};

// The pages opened within one test share the notifier, the session and the recorders, so state and
// recorded entries carry over from one page to the next. Tests that loop over cases clear what
// they count.
class MagasinPagesTest : public StockFixture {
  protected:
    void SetUp() override {
        StockFixture::SetUp();
        // The notifier gets the same filter object the test holds, so a search set on filter_
        // reaches the requests, as the export test checks.
        magasins_ = std::make_shared<MagasinNotifier>(repository(), filter_);
        // Registered for every test because page() also waits for the statistics; without this
        // reply that wait would run into its time-out.
        server_.on("GET", "/stock/magasins/stats",
                   FakeReply::envelope(QJsonObject{
                       {"total_magasins", 16}, {"total_articles", 42}, {"articles_en_alerte", 3}}));
    }

    // Serves `total` stores, fifteen to a page. With 16, page 1 starts at id 1 and holds min(15,
    // 16) = 15 rows; page 2 starts at id 16 and holds min(15, 1) = 1. Past the end the difference
    // turns zero or negative and the count is held at 0. The delay applies from page 2 on, so the
    // first load stays quick.
    void serveStores(int total, std::chrono::milliseconds laterPages = 0ms) {
        server_.on("GET", "/stock/magasins", [total, laterPages](const RecordedRequest& r) {
            const int page = r.queryValue("page")->toInt();
            const int from = (page - 1) * 15 + 1;
            const int count = std::max(0, std::min(15, total - from + 1));
            return FakeReply::page(magasinRows(from, count), total, page, 15)
                .after(page > 1 ? laterPages : 0ms);
        });
    }

    // Signs in before building the page, then returns it once the list and the statistics have
    // arrived. The rights replace those of an earlier page in the same test, since the session is
    // shared.
    std::unique_ptr<MagasinListPage> page(QStringList rights, int width = 1280) {
        session_->signIn(std::move(rights));
        MagasinListPage::Dependencies deps{magasins_,  session_,    clock_, picker_,
                                           snackBars_, &navigator_, {}};
        // The outer lambda is a plain function: it records the file at once and returns the task
        // of an inner coroutine. The inner one captures nothing and takes the name by value, so
        // the name lives in the coroutine's frame and outlasts the temporary lambda. Its result,
        // the bare file name, is what the snack bar text later quotes.
        deps.seams.save = [this](QByteArray bytes, QString name) -> QCoro::Task<Result<QString>> {
            saved_.append({name, bytes});
            return [](QString n) -> QCoro::Task<Result<QString>> {
                co_return n;
            }(name);
        };
        // Built like the save seam: the report is recorded and the task ends at once, so no dialog
        // waits for a user to close it.
        deps.seams.showReport = [this](QWidget*, ImportReportView view) -> QCoro::Task<void> {
            reports_.append(view);
            return []() -> QCoro::Task<void> {
                co_return;
            }();
        };
        auto p = std::make_unique<MagasinListPage>(std::move(deps));
        p->confirmed().setTimings(quick());
        p->resize(width, 800);
        p->show();
        // The request count comes first because isLoading may still be false before the load has
        // begun. EXPECT is used since googletest's ASSERT macros need a function returning void.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return loads() > 0 && !magasins_->state().isLoading && magasins_->state().stats;
        }));
        return p;
    }

    // Counts requests for list pages, first, further and reloaded alike; those for the statistics
    // are not included.
    int loads() const {
        return static_cast<int>(server_.requestsTo("GET", "/stock/magasins").size());
    }

    std::shared_ptr<StockFilterNotifier> filter_ = std::make_shared<StockFilterNotifier>();
    std::shared_ptr<MagasinNotifier> magasins_;
    std::shared_ptr<PageSession> session_ = std::make_shared<PageSession>();
    // The export test expects this date in its file name, magasins_2026-03-07.csv.
    std::shared_ptr<FixedClock> clock_ =
        std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
    std::shared_ptr<ScriptedPicker> picker_ = std::make_shared<ScriptedPicker>();
    std::shared_ptr<RecordingSnackBars> snackBars_ = std::make_shared<RecordingSnackBars>();
    RecordingNavigator navigator_;
    // Each entry is the file name, then its bytes, in the order they were saved.
    QList<std::pair<QString, QByteArray>> saved_;
    QList<ImportReportView> reports_;
};

TEST_F(MagasinPagesTest, WhatEachPermissionAllows) {
    serveStores(3);
    // cardActions are the texts offered on the first card, and opens tells whether opening that
    // card leads to the edit form. Deleting alone gives a card action but does not open the card;
    // that takes the edit right.
    struct Case {
        const char* name;
        QStringList rights;
        bool create, exports;
        QStringList cardActions;
        bool opens;
    };
    const Case cases[] = {
        {"read only", {kStoreRead}, false, true, {}, false},
        {"delete without edit", {kStoreDelete}, false, false, {"Supprimer"}, false},
        {"edit and delete",
         {kStoreEdit, kStoreDelete},
         false,
         false,
         {"Modifier", "Supprimer"},
         true},
        {"create", {kStoreCreate}, true, false, {}, false},
        {"nothing", {}, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The navigator outlives the page, so the path pushed by the "edit and delete" case would
        // otherwise still be there for the "create" case.
        navigator_.pushed.clear();
        auto list = page(c.rights);
        EXPECT_EQ(list->model()->size(), 3);
        EXPECT_EQ(list->createButton()->isVisible(), c.create);
        EXPECT_EQ(list->templateButton()->isVisible(), c.create);
        EXPECT_EQ(list->importButton()->isVisible(), c.create);
        // isVisibleTo asks only whether something between the button and the page is hidden,
        // whatever the state of the window on screen.
        EXPECT_EQ(list->exportButton()->isVisibleTo(list.get()), c.exports);
        // At the default width of 1280 the floating button stays hidden even with the create
        // right; the next test covers the narrow window where it shows.
        EXPECT_FALSE(list->floatingCreateButton()->isVisible());
        EXPECT_EQ(cardActionTexts(list->model(), 0), c.cardActions);
        list->model()->open(0);
        EXPECT_EQ(navigator_.pushed, c.opens
                                         ? QStringList{QStringLiteral("/stock/magasins/1/modifier")}
                                         : QStringList{});
    }
}

TEST_F(MagasinPagesTest, TheHeaderFollowsTheWindowsWidth) {
    serveStores(3);
    // The widths lie around two switches: between 800 and 1000 the create action moves from the
    // floating button to the header, and between 1000 and 1300 the template button goes from icon
    // only to showing its text. The tooltips are the same at each width, as an icon alone has no
    // other label.
    struct Case {
        int width;
        bool createAction, floating, compact;
    };
    for (const Case c : {Case{800, false, true, true}, Case{1000, true, false, true},
                         Case{1300, true, false, false}}) {
        SCOPED_TRACE(c.width);
        auto list = page({kStoreCreate, kStoreRead}, c.width);
        EXPECT_EQ(list->createButton()->isVisible(), c.createAction);
        EXPECT_EQ(list->floatingCreateButton()->isVisible(), c.floating);
        EXPECT_EQ(list->templateButton()->isCompact(), c.compact);
        EXPECT_EQ(list->templateButton()->toolButtonStyle() == Qt::ToolButtonIconOnly, c.compact);
        EXPECT_EQ(list->templateButton()->toolTip(), QStringLiteral("Modèle Excel/CSV"));
        EXPECT_EQ(list->importButton()->toolTip(), QStringLiteral("Importer les magasins"));
    }
    // The header's figures.
    auto list = page({kStoreRead});
    EXPECT_EQ(list->scaffold()->body(), ListPageScaffold::Body::content);
}

TEST_F(MagasinPagesTest, ScrollingNearTheEndLoadsTheNextPageOnlyWhenThereIsOne) {
    // Fifteen stores fill the first page exactly and leave nothing to fetch; a sixteenth makes a
    // second page with one row.
    for (const int total : {15, 16}) {
        SCOPED_TRACE(total);
        // loads() counts recorded requests, so those of the first round must go before the second
        // expects exact numbers.
        server_.clearRequests();
        // The 400 ms on page 2 leave time to see the loading row before the reply removes it.
        serveStores(total, 400ms);
        auto list = page({kStoreRead}, 1280);
        list->resize(1280, 400);  // fifteen rows do not fit
        QAbstractScrollArea* area = list->content()->shownView();
        // Lets the resize be laid out first, so that the scroll bar's maximum below belongs to the
        // smaller view.
        QTest::qWait(50);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        if (total == 15) {
            // Nothing signals that a request was not made, so this case waits a fixed time before
            // checking that the count is still 1.
            QTest::qWait(100);
            EXPECT_EQ(loads(), 1);
            EXPECT_FALSE(list->loadingMoreRow()->isVisible());
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return loads() == 2; }));
        EXPECT_EQ(server_.requestsTo("GET", "/stock/magasins").last().queryValue("page"), "2");
        EXPECT_TRUE(list->loadingMoreRow()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->size() == 16; }));
        EXPECT_FALSE(list->loadingMoreRow()->isVisible());
        // The sixteenth row completes the list, so its arrival must not set off a third request.
        EXPECT_EQ(loads(), 2);
    }
}

TEST_F(MagasinPagesTest, OneDeletionAtATime) {
    serveStores(3);
    server_.on("DELETE", "/stock/magasins/2", FakeReply::empty(204).after(200ms));
    auto list = page({kStoreEdit, kStoreDelete});
    // Shared so that the confirmation coroutine holds its own reference while it is suspended on
    // the timer.
    auto gate = std::make_shared<Gate>();
    int asked = 0;
    // Counts and checks the question as soon as it is asked, but answers yes only when the gate
    // opens. This holds the first deletion at its confirmation while the test tries a second one.
    list->setConfirm([gate, &asked](QWidget*, ConfirmQuestion q) -> QCoro::Task<bool> {
        ++asked;
        EXPECT_EQ(q.title, QStringLiteral("Supprimer ce magasin ?"));
        EXPECT_EQ(q.text, QStringLiteral("Le magasin \"Magasin 2\" sera supprimé."));
        return [](std::shared_ptr<Gate> g) -> QCoro::Task<bool> {
            co_await qCoro(&g->timer, &QTimer::timeout);
            co_return true;
        }(gate);
    });
    // A copy, so it stays valid when the row leaves the model.
    const StockMagasin second = list->model()->item(1);
    list->removeItem(second);
    // The key is set as soon as removeItem returns, while the question is still unanswered; the
    // busy state covers the confirmation and not only the request.
    EXPECT_EQ(list->busyKey(), ListKey(2));
    list->removeItem(list->model()->item(0));  // ignored while one runs
    EXPECT_EQ(asked, 1);
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busyKey(); }));
    EXPECT_EQ(server_.requestsTo("DELETE", "/stock/magasins/2").size(), 1u);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/stock/magasins/1").isEmpty());
    // The fake server still serves three stores, so a size of 2 means that the row was taken out
    // of the list and not that the page was fetched again.
    EXPECT_EQ(list->model()->size(), 2);
    EXPECT_EQ(magasins_->state().total, 2);
}

TEST_F(MagasinPagesTest, AnImportIsBusyFromThePickerOnAndACancelShowsNothing) {
    serveStores(3);
    auto list = page({kStoreCreate, kStoreRead});
    // run() comes back at the picker's wait; the task is kept so that the test can inspect the
    // busy page first and await the end afterwards.
    auto running = list->importer()->run(list.get());
    ASSERT_EQ(picker_->requests.size(), 1);
    EXPECT_EQ(picker_->requests[0].nameFilter.contains(QStringLiteral("*.xlsx *.csv")), true);
    EXPECT_TRUE(list->isBusy());
    for (HeroActionButton* button :
         {list->createButton(), list->templateButton(), list->importButton()}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), QStringLiteral("Opération en cours…"));
    }
    EXPECT_FALSE(list->exportButton()->isEnabled());
    list->importer()->run(list.get());  // a second press while the picker is open does nothing
    EXPECT_EQ(picker_->requests.size(), 1);

    // An empty optional inside the pick is how a cancelled picker is answered. The import then
    // ends without a message or a request and the buttons are enabled again.
    picker_->answer(FilePick(std::optional<PickedFile>()));
    await(std::move(running));
    EXPECT_TRUE(snackBars_->shown.isEmpty());
    EXPECT_TRUE(list->importButton()->isEnabled());
    EXPECT_TRUE(list->exportButton()->isEnabled());
    EXPECT_TRUE(server_.requestsTo("POST", "/stock/magasins/import").isEmpty());
}

// Offline, a deletion is kept in the offline queue: the dialog says so in the stock's words, as
// queued and not as a failure.
TEST_F(MagasinPagesTest, AQueuedDeletionIsSaidAsQueued) {
    serveStores(3);
    // Filled in by the repository helper on the next line. The notifier is replaced before page()
    // is called because the page takes whichever one magasins_ holds at that time.
    std::shared_ptr<UnreachableWritesClient> writes;
    magasins_ = std::make_shared<MagasinNotifier>(repositoryWithCuttableWrites(&writes), filter_);
    auto list = page({kStoreCreate, kStoreDelete, kStoreRead});
    list->setConfirm([](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> { co_return true; });
    // Goes offline only after page() has loaded the list; the deletion needs a row to act on.
    connectivity_->setOnline(false);
    writes->cut();
    list->removeItem(list->model()->item(0));
    const std::optional<SaveDialogEnding> queued =
        waitForSaveDialogEnding(list.get(), SaveProgressDialog::Phase::queued);
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->message,
              QStringLiteral("Suppression mise en file d'attente pour synchronisation"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busyKey(); }));
    // One pending entry and no DELETE on the server show together that the deletion was kept for
    // later and not sent.
    EXPECT_EQ(await(sync_->getPendingCount()), 1);
    EXPECT_TRUE(server_.requestsTo("DELETE", "/stock/magasins/1").isEmpty());
}

TEST_F(MagasinPagesTest, AnImportShowsItsReportAndReloadsAndAnEmptyFileSaysItsOwnFailure) {
    serveStores(3);
    QJsonArray errors;
    errors.append(QJsonObject{{"ligne", 4}, {"message", "Libellé manquant"}});
    server_.on(
        "POST", "/stock/magasins/import",
        FakeReply::envelope(QJsonObject{{"crees", 2}, {"mis_a_jour", 1}, {"erreurs", errors}}));
    // The failure is carried by `success` in the body while the HTTP status is 200, so the status
    // alone would not reveal it.
    server_.on(
        "DELETE", "/stock/magasins/1",
        FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Magasin utilisé"}}));
    auto list = page({kStoreCreate, kStoreDelete, kStoreRead});

    // A failed deletion leaves its text in the state...
    list->setConfirm([](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> {
        return []() -> QCoro::Task<bool> {
            co_return true;
        }();
    });
    list->removeItem(list->model()->item(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busyKey(); }));
    EXPECT_EQ(magasins_->state().errorMessage, QStringLiteral("Magasin utilisé"));
    // ...which an empty file picked afterwards does not show as its own.
    auto empty = list->importer()->run(list.get());
    // The picked file has a path and a name but no bytes. That differs from a cancel: it ends in
    // an error message instead of silence.
    picker_->answer(FilePick(std::optional<PickedFile>(PickedFile{"/tmp/m.csv", "m.csv", {}})));
    await(std::move(empty));
    EXPECT_EQ(snackBars_->texts().last(), QStringLiteral("Échec de l'import"));

    // Taken just before the successful import, so the last check sees exactly one further list
    // request, the reload.
    const int before = loads();
    auto running = list->importer()->run(list.get());
    picker_->answer(FilePick(std::optional<PickedFile>(
        PickedFile{"/tmp/magasins.csv", "magasins.csv", "libelle\nA\n"})));
    await(std::move(running));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", "/stock/magasins/import");
    // Two imports have run by now, so a single POST also shows that the empty file was never sent.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].parts[0].name, "fichier");
    EXPECT_EQ(sent[0].parts[0].fileName, "magasins.csv");
    ASSERT_EQ(reports_.size(), 1);
    // Built from the reply's counts: `crees` 2 gives the first line and `mis_a_jour` 1 the second.
    EXPECT_EQ(reports_[0].summary, (QStringList{QStringLiteral("2 enregistrement(s) créé(s)"),
                                                QStringLiteral("1 enregistrement(s) mis à jour")}));
    // Polled, because the reload may still be on its way when the import's task has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loads() == before + 1; }));
}

TEST_F(MagasinPagesTest, ExportsAndTheTemplateAreSavedUnderTheirNames) {
    serveStores(3);
    server_.on("GET", "/stock/magasins/export", FakeReply::raw(200, "a;b\n", "text/csv"));
    server_.on("GET", "/stock/magasins/template", FakeReply::raw(200, "xlsx", "application/zip"));
    // Set before the page is opened; the export must carry the list's current search next to the
    // format.
    filter_->setSearch(QStringLiteral("toner"));
    auto list = page({kStoreCreate, kStoreRead});

    list->exportButton()->choiceActions()[0]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved_.size() == 1; }));
    EXPECT_EQ(saved_[0].first, QStringLiteral("magasins_2026-03-07.csv"));
    EXPECT_EQ(server_.requestsTo("GET", "/stock/magasins/export").first().query,
              (QList<QPair<QString, QString>>{{"format", "csv"}, {"search", "toner"}}));
    // A separate wait, since the save seam records the file before the page gets the result it
    // announces.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }));
    EXPECT_EQ(snackBars_->texts().last(),
              QStringLiteral("Export enregistré : magasins_2026-03-07.csv"));

    // The template's run returns a task that can be awaited, whereas the export is set off through
    // its menu action and has to be polled.
    await(list->importer()->runTemplate());
    ASSERT_EQ(saved_.size(), 2);
    EXPECT_EQ(saved_[1].first, QStringLiteral("modele-import-magasins.xlsx"));
    EXPECT_EQ(saved_[1].second, QByteArray("xlsx"));
    EXPECT_EQ(snackBars_->texts().last(),
              QStringLiteral("Modèle enregistré : modele-import-magasins.xlsx"));

    // A failed export says the server's words.
    server_.on("GET", "/stock/magasins/export", FakeReply::failure(500, "Export indisponible"));
    // The new reply takes the place of the earlier one for this path. Two messages are already
    // recorded, for the export and the template, so the failure is the third, and the saved files
    // stay at two.
    list->exportButton()->choiceActions()[1]->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return snackBars_->shown.size() == 3; }));
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    EXPECT_EQ(saved_.size(), 2);
}

TEST(StockImportReportDialogTest, CountsNoticeAndTheFirstThirtyErrorLines) {
    StockImportReport report;
    report.crees = 3;
    report.tronque = true;
    report.limite = 500;
    report.totalLignes = 900;
    // Error n is placed on line n + 1, so "Erreur 30" reads "Ligne 31" and is the last of the
    // thirty lines shown out of 45.
    for (int n = 1; n <= 45; ++n) {
        report.erreurs.append({QString::number(n + 1), QStringLiteral("Erreur %1").arg(n)});
    }
    // An error without a line number keeps the same wording, which leaves two spaces before the
    // colon.
    report.erreurs[0].ligne = QString();
    ImportReportDialog dialog(StockImportReportDialog::viewOf(report));
    const QStringList lines = dialog.shownLines();
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[0], QStringLiteral("Ligne  : Erreur 1"));
    EXPECT_EQ(lines[29], QStringLiteral("Ligne 31 : Erreur 30"));
    EXPECT_EQ(dialog.moreLabel(), nullptr);  // the other fifteen are not mentioned
    ASSERT_NE(dialog.noticeLabel(), nullptr);
    // The notice appears because `tronque` is set; 500 comes from `limite` and 900 from
    // `totalLignes`.
    EXPECT_EQ(dialog.view().notice,
              QStringLiteral("Fichier limité aux 500 premières lignes sur 900"));
    EXPECT_EQ(dialog.view().summary[0], QStringLiteral("3 enregistrement(s) créé(s)"));

    // Without errors nor truncation: no notice, the "no error" line.
    const ImportReportView clean = StockImportReportDialog::viewOf(StockImportReport{});
    EXPECT_FALSE(clean.notice);
    EXPECT_FALSE(clean.hasErrors());
    EXPECT_TRUE(clean.showNoErrors);
}

// Adds the form to the list page's fixture and reuses its session, notifier and recorders.
class MagasinFormPageTest : public MagasinPagesTest {
  protected:
    // Without a store the form creates; with one it edits that store. It takes the notifier held
    // at the time of the call, so a test that swaps magasins_ must do so first. Unlike page(), it
    // does not wait for a load.
    std::unique_ptr<MagasinFormPage> form(std::optional<StockMagasin> magasin, QStringList rights) {
        session_->signIn(std::move(rights));
        auto f = std::make_unique<MagasinFormPage>(
            MagasinFormPage::Dependencies{magasins_, session_, snackBars_, &navigator_},
            std::move(magasin));
        f->resize(900, 700);
        f->show();
        return f;
    }
};

TEST_F(MagasinFormPageTest, TheFormTrimsAndLeavesOutABlankAddress) {
    // Echoes the received body with an id added, so what ends up in the state reflects what the
    // form sent.
    server_.on("POST", "/stock/magasins", [](const RecordedRequest& r) {
        QJsonObject created = r.json.toObject();
        created.insert("id", 40);
        return FakeReply::envelope(created, 201);
    });
    auto page = form(std::nullopt, {kStoreCreate});
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("Créer"));

    // Spaces alone count as an empty label: the field shows its error and submit() ends before any
    // request.
    page->libelleEdit()->setText(QStringLiteral("   "));
    EXPECT_FALSE(await(page->submit()));
    EXPECT_EQ(page->libelleField()->error(), QStringLiteral("Champ obligatoire"));
    EXPECT_TRUE(server_.requestsTo("POST", "/stock/magasins").isEmpty());

    page->libelleEdit()->setText(QStringLiteral("  Dépôt Nord  "));
    page->adresseEdit()->setPlainText(QStringLiteral("  \n "));
    EXPECT_TRUE(await(page->submit()));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", "/stock/magasins");
    ASSERT_EQ(sent.size(), 1);
    // The whole body is compared, so this also proves that the blank address is absent rather than
    // sent as an empty string.
    EXPECT_EQ(sent[0].json, (QJsonObject{{"libelle", "Dépôt Nord"}}));
    EXPECT_EQ(navigator_.pops, 1);
    // No list is served in this test, so store 40 reached the state from the reply to the POST.
    EXPECT_EQ(magasins_->state().magasins.first().id, 40);
}

TEST_F(MagasinFormPageTest, EditingSendsTheTrimmedAddressAndNeedsTheRightOfItsMode) {
    StockMagasin magasin;
    magasin.id = 5;
    magasin.libelle = QStringLiteral("Magasin 5");
    magasin.adresse = QStringLiteral("Rue 5");
    server_.on("PUT", "/stock/magasins/5", [](const RecordedRequest& r) {
        QJsonObject saved = r.json.toObject();
        saved.insert("id", 5);
        return FakeReply::envelope(saved);
    });
    // Each mode is tried with its own right and with the other's: editing with only the create
    // right, or creating with only the edit right, leaves the button disabled.
    struct Case {
        bool editing;
        QStringList rights;
        bool enabled;
    };
    for (const Case& c : {Case{true, {kStoreCreate}, false}, Case{true, {kStoreEdit}, true},
                          Case{false, {kStoreEdit}, false}, Case{false, {kStoreCreate}, true}}) {
        SCOPED_TRACE(c.editing);
        auto page = form(c.editing ? std::optional<StockMagasin>(magasin) : std::nullopt, c.rights);
        EXPECT_EQ(page->submitButton()->isEnabled(), c.enabled);
    }

    auto page = form(magasin, {kStoreEdit});
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(page->libelleEdit()->text(), QStringLiteral("Magasin 5"));
    page->adresseEdit()->setPlainText(QStringLiteral(" Rue 6 "));
    EXPECT_TRUE(await(page->submit()));
    EXPECT_EQ(server_.requestsTo("PUT", "/stock/magasins/5").last().json,
              (QJsonObject{{"libelle", "Magasin 5"}, {"adresse", "Rue 6"}}));

    // Starts again from the unchanged local store with "Rue 5". Clearing the address takes its key
    // out of the body, as a blank one does on creation.
    auto cleared = form(magasin, {kStoreEdit});
    cleared->adresseEdit()->clear();
    EXPECT_TRUE(await(cleared->submit()));
    EXPECT_EQ(server_.requestsTo("PUT", "/stock/magasins/5").last().json,
              (QJsonObject{{"libelle", "Magasin 5"}}));
}

TEST_F(MagasinFormPageTest, AFailedSaveStaysOpenAndSaysWhyAQueuedOneCloses) {
    server_.on(
        "POST", "/stock/magasins",
        FakeReply::json(200, QJsonObject{{"success", false}, {"message", "Libellé déjà utilisé"}}));
    auto page = form(std::nullopt, {kStoreCreate});
    page->libelleEdit()->setText(QStringLiteral("Central"));
    // After a refusal the form keeps its text and its button, so the user can correct the label
    // and submit again.
    EXPECT_FALSE(await(page->submit()));
    EXPECT_EQ(navigator_.pops, 0);
    EXPECT_TRUE(page->submitButton()->isEnabled());
    EXPECT_EQ(page->libelleEdit()->text(), QStringLiteral("Central"));
    ASSERT_EQ(snackBars_->shown.size(), 1);
    EXPECT_EQ(snackBars_->shown[0],
              std::make_pair(QStringLiteral("Libellé déjà utilisé"), SnackBarKind::error));

    // Offline: the store is queued; the form closes and says so.
    magasins_ = std::make_shared<MagasinNotifier>(repository(false), filter_);
    // The first form keeps the notifier it was built with; the one opened below gets the
    // replacement.
    connectivity_->setOnline(false);
    auto offline = form(std::nullopt, {kStoreCreate});
    offline->libelleEdit()->setText(QStringLiteral("Central"));
    // False although the form closes: true is returned for a store the server accepted, and a
    // queued one is not there yet. The pop count and the info message are what set this apart from
    // a failure.
    EXPECT_FALSE(await(offline->submit()));
    // The refused save left the count at 0, so this single pop belongs to the queued one.
    EXPECT_EQ(navigator_.pops, 1);
    EXPECT_EQ(snackBars_->shown.last(),
              std::make_pair(QStringLiteral("Magasin mis en file d'attente pour synchronisation"),
                             SnackBarKind::info));
}

}  // namespace
