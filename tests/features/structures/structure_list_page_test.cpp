/*
 * Drives the structure list page through its widgets and its notifier, with a fake HTTP server
 * behind them, and compares the state, what is on screen and the requests the server recorded.
 * Each test gets its page from open(), which signs in and returns once the first load has settled,
 * so request counts taken afterwards start from a quiet page. Actions start asynchronous work, so
 * the tests wait on a condition before they read a result. Saved files, import reports and snack
 * bars land in lists held by the fixture, where the tests read them back.
 */
#include "features/structures/presentation/structure_detail_sheet.h"
#include "features/structures/presentation/structure_technician_view.h"
#include "shared/components/detail_sheet.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "shared/components/round_icon_button.h"
#include "structures_app_fixture.h"
#include "structures_fixture.h"
#include "support/list_screen_checks.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using Query = QList<QPair<QString, QString>>;

class StructureListPageTest : public StructuresAppFixture {
  protected:
    // With no list request recorded this gives an empty query, so a comparison fails cleanly
    // instead of last() being called on an empty list. Queries are lists of pairs, so the tests
    // also fix the order of the parameters.
    Query lastListQuery() const {
        const auto sent = server_.requestsTo("GET", "/structures");
        return sent.isEmpty() ? Query{} : sent.last().query;
    }
    // Returns at once when the list is not loading, so it can't tell a load that has not begun
    // from one that is over. Call it after an action that has already set isLoading. It says
    // nothing about the statistics.
    void waitIdle() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !structures_->list()->state().isLoading; }));
    }
    void choose(FilterChoice* choice, const QVariant& value) {
        QComboBox* box = choice->box();
        const int index = box->findData(value);
        // A value missing from the box ends this helper only: a fatal assertion returns from the
        // function it stands in, and the calling test goes on.
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to act like one.
        Q_EMIT box->activated(index);
    }
};

TEST_F(StructureListPageTest, OpensOnTheFirstPageWithItsFiguresAndActions) {
    StructureListPage* page = open();
    const auto& list = structures_->list()->state();
    // 18 rows at 15 a page fill the first page and leave 3 for the second, hence two pages.
    EXPECT_EQ(list.items.size(), 15);
    EXPECT_EQ(list.total, 18);
    EXPECT_EQ(list.pageCount(), 2);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}}));
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);
    ASSERT_TRUE(structures_->state().stats);
    EXPECT_EQ(structures_->state().stats->inactifs, 2);
    EXPECT_TRUE(page->createButton()->isVisibleTo(page));
    EXPECT_FALSE(page->showsTechnicianView());
    // The joined names of the server read through.
    bool joined = false;
    // The match is gathered over the whole page, so the check does not depend on where structure 7
    // is sorted.
    for (const Structure& s : list.items) {
        joined = joined || (s.id == 7 && s.regionNom == QStringLiteral("Bouaké") && s.hasAgent());
    }
    EXPECT_TRUE(joined);
}

// A narrower table gives way from the head of structure, then the locality; the codes and the
// badges stay whole.
TEST_F(StructureListPageTest, ANarrowerTableHidesTheHeadThenTheLocalityAndCutsNoCode) {
    StructureListPage* page = open();
    // At 1280 all eight columns are there. At 960 LOCALITÉ and CHEF DE STRUCTURE are gone and the
    // other six keep their order.
    expectTableAt(page, 1280,
                  {"CODE", "NOM DE L'ÉTABLISSEMENT", "TYPE", "LOCALITÉ", "AGENT QELT",
                   "CHEF DE STRUCTURE", "STATUT", "ACTIONS"});
    expectTableAt(page, 960,
                  {"CODE", "NOM DE L'ÉTABLISSEMENT", "TYPE", "AGENT QELT", "STATUT", "ACTIONS"});
}

TEST_F(StructureListPageTest, FiltersGoBackToPageOneAndResetClearsThemInOneLoad) {
    StructureListPage* page = open();
    // Starting from page 2 gives the next check its meaning: page=1 in the query then shows that
    // the filter went back, not that the page never moved.
    await(structures_->list()->goToPage(2));
    choose(page->typeChoice(), QStringLiteral("dren"));
    waitIdle();
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}, {"type", "dren"}}));
    // The status joins the type filter instead of replacing it, and false travels as actif=0.
    choose(page->statusChoice(), false);
    waitIdle();
    EXPECT_EQ(lastListQuery(),
              (Query{{"page", "1"}, {"per_page", "15"}, {"type", "dren"}, {"actif", "0"}}));
    // No row matches both filters, which brings up the empty body. The reset button must still be
    // visible there, as the way back to a filled list.
    EXPECT_TRUE(structures_->list()->state().items.isEmpty());
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::empty);
    EXPECT_TRUE(page->filterBar()->resetButton()->isVisibleTo(page));
    // Counting around the click shows that clearing two filters costs one load, not one for each
    // filter.
    const int before = server_.requestsTo("GET", "/structures").size();
    page->filterBar()->resetButton()->click();
    waitIdle();
    EXPECT_EQ(server_.requestsTo("GET", "/structures").size(), before + 1);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}}));
}

// A server that counts its pages by 20 whatever size it was asked for, and slices by the size
// asked: the list asks with the size it counts with, so its last page holds the last rows.
TEST_F(StructureListPageTest, PagesAreAskedAtTheSizeTheServerCountsThemWith) {
    server_.on("GET", "/structures", [](const RecordedRequest& request) {
        const int size = request.queryValue(QStringLiteral("per_page")).value_or("15").toInt();
        const int page = request.queryValue(QStringLiteral("page")).value_or("1").toInt();
        // Rows are numbered from 1. Page 3 at size 20 starts at 41, but at size 15 it would start
        // at 31 and end at 45, and rows 46 to 50 would be missing from the last page.
        const int from = (page - 1) * size + 1;
        // 51 - from is the number of rows left up to 50, so from = 41 gives 10. The max with 0
        // keeps the count from going negative on a page past the end.
        return FakeReply::page(structureList(from, std::max(0, std::min(size, 51 - from))), 50,
                               page, 20);
    });
    StructureListPage* page = open();
    auto* bar = page->findChild<PaginationBar*>();
    ASSERT_NE(bar, nullptr);
    // 50 rows at the server's 20 make three pages; at the 15 first asked for they would make four.
    EXPECT_EQ(bar->totalPages(), 3);
    // Each click waits for its load to end, so the second one goes on from page 2.
    bar->nextButton()->click();
    waitIdle();
    bar->nextButton()->click();
    waitIdle();
    EXPECT_EQ(bar->currentPage(), 3);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "3"}, {"per_page", "20"}}));
    QStringList codes;
    // The codes are read from the table's model and not from the notifier, so this checks the rows
    // the page really holds.
    for (const Structure& s : page->model()->items()) {
        codes.append(s.code);
    }
    ASSERT_EQ(codes.size(), 10);
    EXPECT_EQ(codes.first(), QStringLiteral("S-41"));
    EXPECT_EQ(codes.last(), QStringLiteral("S-50"));
}

TEST_F(StructureListPageTest, ATypedSearchIsSentTrimmedOnce) {
    StructureListPage* page = open();
    // The count is taken after the first load, so any growth comes from the typing.
    const int before = server_.requestsTo("GET", "/structures").size();
    QLineEdit* field = page->filterBar()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // Five keystrokes with a space at each end: they must end in one request that carries only the
    // three letters.
    QTest::keyClicks(field, QStringLiteral(" lyc "));
    // The request is awaited before the idle state, because the list is not yet loading while the
    // typed text has still to be sent, and waitIdle() alone could return too early.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server_.requestsTo("GET", "/structures").size() > before; }, 2000));
    waitIdle();
    EXPECT_EQ(server_.requestsTo("GET", "/structures").size(), before + 1);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}, {"search", "lyc"}}));
}

TEST_F(StructureListPageTest, ATechnicianSeesOnlyTheirStructureWhateverThePermissions) {
    StructureListPage* page =
        open(QStringLiteral("agent@korvane.example"), 1280, QStringLiteral("Temporaire1"));
    EXPECT_TRUE(page->showsTechnicianView());
    EXPECT_EQ(page->technicianView()->shown(), StructureTechnicianView::Shown::structure);
    // The server's technician for a structure without a typed agent.
    EXPECT_EQ(page->technicianView()->agentName(), QStringLiteral("Koffi Yao"));
    EXPECT_EQ(structures_->list()->state().items.first().code, QStringLiteral("CHR-BKE"));
    // Their structure to read and copy, never to edit or archive.
    DetailSheet* sheet = page->technicianView()->sheet();
    ASSERT_NE(sheet, nullptr);
    // An action that is not offered has no button at all, so the lookup gives null rather than a
    // hidden or disabled button.
    EXPECT_EQ(sheet->button(QStringLiteral("edit")), nullptr);
    EXPECT_EQ(sheet->button(QStringLiteral("delete")), nullptr);
    sheet->button(QStringLiteral("copyCode"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("CHR-BKE"));
    EXPECT_EQ(snackBars_->shown.last().first, QStringLiteral("Code copié dans le presse-papiers"));
}

TEST_F(StructureListPageTest, OnlyOneArchivingRunsAtATime) {
    StructureListPage* page = open();
    int asked = 0;
    // The question answers yes only after 50 ms. That leaves a window in which the first archiving
    // is still pending when the second one is asked for.
    page->confirmed().setConfirm([&asked](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> {
        ++asked;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(50);
        // Awaiting the timer suspends the coroutine until it fires and leaves the event loop
        // running, so the test goes on meanwhile.
        co_await timer;
        co_return true;
    });
    // Both are copies, since the list's items change once the archiving has gone through.
    const Structure first = structures_->list()->state().items.at(0);
    const Structure second = structures_->list()->state().items.at(1);
    page->confirmArchive(first);
    // The key is already set when confirmArchive() returns, while the question is still open. This
    // is what lets the page turn the second call away.
    EXPECT_EQ(page->busyKey(), ListKey(*first.id));
    page->confirmArchive(second);  // from the sheet or another row: ignored
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->busyKey().has_value(); }, 5000));
    // One question means that the second call stopped before asking, not just before sending its
    // request.
    EXPECT_EQ(asked, 1);
    const auto deletes = server_.requestsTo("DELETE", "/structures/:id");
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes.first().path, QStringLiteral("/structures/%1").arg(*first.id));
    waitIdle();
    // The list follows the server after the archiving: 18 structures become 17.
    EXPECT_EQ(structures_->list()->state().total, 17);
    // Without an id there is nothing to archive and no key to mark as busy, so the call must leave
    // the page idle.
    Structure noId;
    page->confirmArchive(noId);
    EXPECT_FALSE(page->busyKey());
}

TEST_F(StructureListPageTest, TheSheetShowsTheStructureAndItsAllowedActions) {
    StructureListPage* page = open(QStringLiteral("regional@korvane.example"));
    // Built by hand with few fields: an agent contact without a name, and neither phone nor type.
    // Each gap shows how the sheet treats a missing value.
    Structure s;
    s.id = 40;
    s.code = QStringLiteral("X-1");
    s.libelle = QStringLiteral("Lycée");
    s.agentQeltContact = QStringLiteral("07 00");
    page->showDetail(s);
    StructureDetailSheet* sheet = page->openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->button(QStringLiteral("copyCode")), nullptr);
    // No phone was set, so there is no call button, and the phone row further down falls back to
    // its "not given" text.
    EXPECT_EQ(sheet->button(QStringLiteral("call")), nullptr);
    EXPECT_EQ(sheet->button(QStringLiteral("edit")), nullptr);
    EXPECT_EQ(sheet->button(QStringLiteral("delete")), nullptr);
    EXPECT_EQ(sheet->button(QStringLiteral("agentCall")), nullptr);  // no agent name
    EXPECT_EQ(sheet->rowValue(QStringLiteral("Téléphone")), QStringLiteral("Non renseigné"));
    // The type was never set above, so the row shows the label of the default one.
    EXPECT_EQ(sheet->rowValue(QStringLiteral("Type")), QStringLiteral("Établissement"));
    sheet->button(QStringLiteral("copyCode"))->click();
    ASSERT_FALSE(snackBars_->shown.isEmpty());
    EXPECT_EQ(snackBars_->shown.last().first, QStringLiteral("Code copié dans le presse-papiers"));
    // Without the write permissions: no add action either.
    EXPECT_FALSE(page->createButton()->isVisibleTo(page));
}

TEST_F(StructureListPageTest, EditingFromTheSheetClosesItFirst) {
    StructureListPage* page = open();
    std::optional<Structure> edited;
    // Takes the place of the form: it records the structure it was given and answers true, which
    // the page takes as saved and announces with the update message.
    page->setOpenForm([&edited](QWidget*, bool, std::optional<Structure> s) -> QCoro::Task<bool> {
        edited = s;
        co_return true;
    });
    const Structure first = structures_->list()->state().items.first();
    page->showDetail(first);
    StructureDetailSheet* sheet = page->openSheet();
    ASSERT_NE(sheet, nullptr);
    QUrl opened;
    // Catches the link the sheet wants to open, so that no phone application is started and its
    // scheme can be checked.
    page->setOpenUrl([&opened](const QUrl& url) { opened = url; });
    ASSERT_NE(sheet->button(QStringLiteral("call")), nullptr);
    sheet->button(QStringLiteral("call"))->click();
    EXPECT_EQ(opened.scheme(), QStringLiteral("tel"));
    // The page lets go of the sheet on this click, so the sheet pointer must not be used after it.
    sheet->button(QStringLiteral("edit"))->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return edited.has_value(); }));
    EXPECT_EQ(page->openSheet(), nullptr);
    EXPECT_EQ(edited->id, first.id);
    EXPECT_EQ(snackBars_->shown.last().first, QStringLiteral("Structure mise à jour"));
}

TEST_F(StructureListPageTest, ExportsAreDatedByTheClockAndFailuresSayTheNotifiersText) {
    StructureListPage* page = open();
    ASSERT_TRUE(page->exportButton()->isVisibleTo(page));
    // Moves the clock off the fixture's 2 March after the page was built. A file name with 5 March
    // then proves that the date is read at export time.
    clock_->setNow(QDateTime(QDate(2026, 3, 5), QTime(8, 30)));
    // Finds the menu entry by its data, triggers it and returns once the exporter is idle. An
    // unknown format triggers nothing and would show up as a missing file or message in the checks
    // that follow.
    const auto trigger = [page](const QString& format) {
        for (QAction* action : page->exportButton()->choiceActions()) {
            if (action->data().toString() == format) {
                action->trigger();
            }
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !page->exportButton()->exporter()->isBusy(); }, 5000));
    };
    trigger(QStringLiteral("csv"));
    ASSERT_EQ(saved_->size(), 1);
    EXPECT_EQ(saved_->at(0).name, QStringLiteral("structures_2026-03-05.csv"));
    EXPECT_EQ(snackBars_->shown.last().first,
              QStringLiteral("Export enregistré : /home/awa/Téléchargements/"
                             "structures_2026-03-05.csv"));

    struct Case {
        FakeReply reply;
        QString shown;
    };
    // The first reply is a server error whose own message is shown as it is. The second is a 200
    // without a body, which also counts as a failure and is shown with a prefix and the request it
    // came from.
    const Case cases[] = {
        {FakeReply::failure(500, QStringLiteral("Export indisponible")),
         QStringLiteral("Export indisponible")},
        {FakeReply::raw(200, QByteArray(), "application/pdf"),
         QStringLiteral("Erreur lors de l'export: Réponse vide pour /structures/export (GET "
                        "/structures/export)")},
    };
    for (const Case& c : cases) {
        server_.enqueue("GET", QStringLiteral("/structures/export"), c.reply);
        trigger(QStringLiteral("pdf"));
        // Still the one file of the csv export: a failed export saves nothing.
        EXPECT_EQ(saved_->size(), 1);
        EXPECT_EQ(snackBars_->shown.last(), qMakePair(c.shown, SnackBarKind::error));
    }
}

TEST_F(StructureListPageTest, ImportsAndTheTemplateRoundTripWithTheServer) {
    StructureListPage* page = open();
    ASSERT_TRUE(page->importButton()->isVisibleTo(page));
    page->importer()->runTemplate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved_->size() == 1; }, 5000));
    EXPECT_EQ(saved_->at(0).name, QStringLiteral("modele-import-structures.xlsx"));

    const int before = structures_->list()->state().total;
    const QByteArray csv =
        "code;libelle;type;ville\nlyc-99;Lycée moderne 99;etablissement;Man\n"
        ";Sans code;etablissement;Man\n";
    // The picker needs its file before run(), which asks for it.
    picker_->next = QueuedFilePicker::file(QStringLiteral("structures.csv"), csv);
    page->importer()->run(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports_->isEmpty(); }, 5000));
    // The uploaded part must equal the chosen file byte for byte, with no parsing or re-encoding
    // on the way.
    EXPECT_EQ(server_.requestsTo("POST", "/structures/import").last().part("fichier")->bytes, csv);
    const ImportReportView& view = reports_->first();
    EXPECT_EQ(view.summary.first(), QStringLiteral("1 structure(s) créée(s)"));
    ASSERT_EQ(view.errors.size(), 1);
    EXPECT_EQ(view.errors[0].line, QStringLiteral("3"));
    // The list may still be reloading when the report arrives, so the total is awaited. Only the
    // valid row adds to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return structures_->list()->state().total == before + 1; }));

    // An empty file is not sent.
    server_.clearRequests();
    // With the recorded requests cleared, the check below speaks of this second import alone.
    picker_->next = QueuedFilePicker::file(QStringLiteral("vide.csv"), QByteArray());
    page->importer()->run(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->importer()->isBusy(); }, 5000));
    EXPECT_TRUE(server_.requestsTo("POST", "/structures/import").isEmpty());
    EXPECT_EQ(snackBars_->shown.last(),
              qMakePair(QStringLiteral("Échec de l'import"), SnackBarKind::error));
}

TEST_F(StructureListPageTest, ReadersGetTheExportButNeitherTemplateNorImport) {
    StructureListPage* page = open(QStringLiteral("regional@korvane.example"));
    EXPECT_TRUE(page->exportButton()->isVisibleTo(page));
    EXPECT_FALSE(page->importButton()->isVisibleTo(page));
    // The template button follows the import button, not the export one.
    EXPECT_FALSE(page->templateButton()->isVisibleTo(page));
}

}  // namespace
