#include "services_app_fixture.h"
#include "shared/components/debounced_search_bar.h"
#include "shared/components/export_menu_button.h"
#include "shared/components/filter_bar.h"
#include "shared/components/filter_choice.h"
#include "shared/components/hero_action_button.h"
#include "shared/components/list_content.h"
#include "shared/components/list_page_scaffold.h"
#include "shared/components/pagination_bar.h"
#include "support/list_screen_checks.h"

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

using Query = QList<QPair<QString, QString>>;

// heroStats works from the state alone, so it is checked without a page or a server.
TEST(ServiceHeroStats, ChipsFollowTheFiguresOnceKnownAndTheCountBefore) {
    struct Case {
        const char* name;
        std::optional<ServiceStats> stats;
        int total;
        QStringList values;
    };
    // Without figures, a total of 0 gives no chip and 12 gives one. With figures 40, 40 and 0 the
    // list's own total of 3 is ignored and the third chip is left out; 40, 33 and 7 give all
    // three.
    const Case cases[] = {
        {"nothing known and no service", std::nullopt, 0, {}},
        {"the list's count until the figures come", std::nullopt, 12, {"12"}},
        {"the figures' total, not the list's; no inactive chip at 0",
         ServiceStats{40, 40, 0},
         3,
         {"40", "40"}},
        {"with inactive services", ServiceStats{40, 33, 7}, 15, {"40", "33", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesState state;
        state.stats = c.stats;
        state.total = c.total;
        QStringList values;
        for (const ListPageHeroStat& stat : ServiceListPage::heroStats(state)) {
            values.append(stat.value);
        }
        EXPECT_EQ(values, c.values);
    }
    // The labels are checked on figures with inactive services, since the third chip would not
    // exist otherwise.
    ServicesState state;
    state.stats = ServiceStats{40, 33, 7};
    const QList<ListPageHeroStat> stats = ServiceListPage::heroStats(state);
    EXPECT_EQ(stats[0].label, QStringLiteral("service(s)"));
    EXPECT_EQ(stats[1].label, QStringLiteral("actifs"));
    EXPECT_EQ(stats[2].label, QStringLiteral("inactifs"));
}

// The helpers read the opened page through page_, so open() has to be called before them.
class ServiceListPageTest : public ServicesAppFixture {
  protected:
    QStringList columnTitles() const {
        QStringList titles;
        for (const ListColumnInfo& info : page_->model()->columns()) {
            titles.append(info.title);
        }
        return titles;
    }
    // Gives an empty query when no list request was sent, because last() may not be called on an
    // empty list; the comparison in the test then fails normally.
    Query lastListQuery() const {
        const auto sent = server_.requestsTo("GET", "/services");
        return sent.isEmpty() ? Query{} : sent.last().query;
    }
    // The action is found by the format held in its data, so its wording does not matter. Null
    // means the menu has no such format.
    QAction* exportAction(const QString& format) const {
        for (QAction* action : page_->exportButton()->choiceActions()) {
            if (action->data().toString() == format) {
                return action;
            }
        }
        return nullptr;
    }
    // Call it after triggering the export: the wait ends at once when the exporter is not busy,
    // whether it has finished or has not begun.
    void waitExportDone() {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !page_->exportButton()->exporter()->isBusy(); }, 5000));
    }
};

TEST_F(ServiceListPageTest, OpensOnTheFirstPageWithFiguresActionsAndPages) {
    ServiceListPage* page = open();
    const ServicesState& s = services_->state();
    // A page holds 15 services at most, and fewer when the total itself is smaller.
    EXPECT_EQ(s.services.size(), std::min(15, s.total));
    EXPECT_FALSE(s.services.isEmpty());
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}}));
    ASSERT_TRUE(s.stats);
    // The third chip appears only with a non-zero inactive count, so this also relies on the
    // server's data holding an inactive service.
    EXPECT_EQ(page->shownStats().size(), 3);
    EXPECT_EQ(page->shownStats().at(0).value, QString::number(s.stats->total));
    EXPECT_EQ(page->scaffold()->body(), ListPageScaffold::Body::content);
    EXPECT_TRUE(page->actionsRow()->isVisibleTo(page));
    EXPECT_TRUE(page->pagination()->isVisibleTo(page));
    EXPECT_EQ(columnTitles().last(), QStringLiteral("ACTIONS"));
    EXPECT_FALSE(page->createButton()->isCompact());
    // The page opens 1280 wide with the full button; at 1199 the button must already be compact.
    page->resize(1199, 800);
    EXPECT_TRUE(page->createButton()->isCompact());
}

TEST_F(ServiceListPageTest, WithoutTheManageRightThePageOnlyReads) {
    ServiceListPage* page = open(QStringLiteral("regional@korvane.example"));
    ASSERT_FALSE(services_->state().services.isEmpty());
    EXPECT_FALSE(page->canManage());
    EXPECT_FALSE(page->actionsRow()->isVisibleTo(page));
    EXPECT_FALSE(page->exportButton()->isVisibleTo(page));
    EXPECT_FALSE(columnTitles().contains(QStringLiteral("ACTIONS")));
    EXPECT_EQ(page->model()->columns().size(), 6);  // 1280 wide: every other column
    // The cards carry no menu either.
    const ListCard card = page->model()->card(0);
    // The actions are a set of bits, so 0 means that the card offers none.
    EXPECT_EQ(card.actions, 0u);
    // Filtering and paging only read, so they stay available without the right to manage.
    EXPECT_TRUE(page->filterBar()->isVisibleTo(page));
    EXPECT_TRUE(page->pagination()->isVisibleTo(page));
}

// The table gives way from its least useful column; the codes and statuses stay whole.
TEST_F(ServiceListPageTest, ANarrowerTableHidesTheManagerFirstAndCutsNoCode) {
    ServiceListPage* page = open();
    expectTableAt(page, 1280,
                  {"CODE", "LIBELLÉ", "STRUCTURE", "RÉGION", "RESPONSABLE", "STATUT", "ACTIONS"});
    expectTableAt(page, 960, {"CODE", "LIBELLÉ", "STRUCTURE", "RÉGION", "STATUT", "ACTIONS"});
}

TEST_F(ServiceListPageTest, TheStatusFilterAndResetReloadFromPageOne) {
    ServiceListPage* page = open();
    QComboBox* box = page->statusChoice()->box();
    // The entry is found by its value, false for inactive, and not by its position. findData gives
    // -1 when there is none, hence the check that follows.
    const int inactive = box->findData(false);
    ASSERT_GE(inactive, 0);
    box->setCurrentIndex(inactive);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand.
    Q_EMIT box->activated(inactive);
    waitIdle();
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}, {"actif", "0"}}));
    EXPECT_TRUE(page->filterBar()->resetButton()->isVisibleTo(page));
    const qsizetype before = server_.requestsTo("GET", "/services").size();
    page->filterBar()->resetButton()->click();
    waitIdle();
    // Exactly one more request: a reset must reload once, not once for each filter it clears.
    EXPECT_EQ(server_.requestsTo("GET", "/services").size(), before + 1);
    EXPECT_EQ(lastListQuery(), (Query{{"page", "1"}, {"per_page", "15"}}));
    EXPECT_FALSE(page->filterBar()->resetButton()->isVisibleTo(page));
}

TEST_F(ServiceListPageTest, TypingGoesOnWhileASlowAnswerLandsAndTheLastTextIsSearched) {
    ServiceListPage* page = open();
    QLineEdit* field = page->filterBar()->searchBar()->field();
    const auto searched = [this](const QString& text) {
        for (const RecordedRequest& sent : server_.requestsTo("GET", "/services")) {
            if (sent.queryValue(QStringLiteral("search")) == text) {
                return true;
            }
        }
        return false;
    };
    // Queued after the page has opened, so the first load does not use it up and the search for
    // "lab" receives it, empty and 700 ms late.
    server_.enqueue("GET", QStringLiteral("/services"),
                    FakeReply::page(QJsonArray{}, 0, 1, 15).after(std::chrono::milliseconds(700)));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("lab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return searched(QStringLiteral("lab")); }, 5000));
    ASSERT_TRUE(services_->state().isLoading);
    // One letter every 120 ms: the answer lands while the person is still typing.
    for (const QChar letter : QStringLiteral("oratoire")) {
        // Eight letters at 120 ms take 960 ms, longer than the 700 ms answer, so the answer has to
        // land before the last letter's pause is over.
        QTest::keyClick(field, letter.toLatin1());
        QTest::qWait(120);
    }
    ASSERT_FALSE(services_->state().isLoading) << "the answer landed during the typing";
    // The search for the full word has not left yet: 120 ms after the last letter the delay is
    // still running.
    EXPECT_TRUE(page->filterBar()->searchBar()->isPending());
    // The answer to "lab" must not write its own search text back over what has been typed since.
    EXPECT_EQ(field->text(), QStringLiteral("laboratoire"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return searched(QStringLiteral("laboratoire")); }, 5000));
    waitIdle();
    EXPECT_EQ(field->text(), QStringLiteral("laboratoire"));
    EXPECT_EQ(services_->state().search, std::optional<QString>(QStringLiteral("laboratoire")));
}

TEST_F(ServiceListPageTest, OnlyOneDeletionRunsAndItsRowShowsARing) {
    ServiceListPage* page = open();
    int asked = 0;
    // Stands in for the question, answers yes at once and counts how many times it was put.
    page->setConfirm([&asked](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> {
        ++asked;
        co_return true;
    });
    const Service first = services_->state().services.at(0);
    const Service second = services_->state().services.at(1);
    // The 300 ms delay keeps the first deletion running while the second is tried.
    server_.enqueue("DELETE", QStringLiteral("/services/%1").arg(*first.id),
                    FakeReply::envelope(QJsonObject{}).after(std::chrono::milliseconds(300)));
    page->confirmDelete(first);
    // The second deletion is tried only once the first has marked its row as busy; before that
    // there would be nothing to refuse it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->busyKey().has_value(); }, 2000));
    EXPECT_EQ(page->busyKey(), ListKey(*first.id));
    page->confirmDelete(second);  // from another row or a card: ignored
    EXPECT_EQ(asked, 1);
    // ACTIONS is the last column, so its index is the number of columns less one: 6 when seven are
    // shown.
    const int actions = static_cast<int>(page->model()->columns().size()) - 1;
    const ListCell busy = page->model()->cell(0, actions);
    const ListCell other = page->model()->cell(1, actions);
    // In these masks the second bit is the deletion, so 0b10 puts the ring on that action alone.
    // The other row shows no ring, but its deletion is disabled.
    EXPECT_EQ(busy.busyActions, 0b10u);
    EXPECT_EQ(other.busyActions, 0u);
    EXPECT_EQ(other.disabledActions, 0b10u);  // delete refused, edit still open
    // Where the table disables one action, the card of the other service offers none while the
    // deletion runs.
    EXPECT_EQ(page->model()->card(1).actions, 0u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->busyKey().has_value(); }, 5000));
    EXPECT_EQ(server_.requestsTo("DELETE", QStringLiteral("/services/%1").arg(*first.id)).size(),
              1);
    EXPECT_TRUE(
        server_.requestsTo("DELETE", QStringLiteral("/services/%1").arg(*second.id)).isEmpty());
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("Service supprimé"));
    // Once the first deletion is over, deleting from the other rows is possible again.
    EXPECT_EQ(page->model()->cell(1, actions).disabledActions, 0u);
}

TEST_F(ServiceListPageTest, ARefusedDeletionShowsTheServersTextAndKeepsTheService) {
    ServiceListPage* page = open();
    page->setConfirm([](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> { co_return true; });
    const Service first = services_->state().services.at(0);
    server_.enqueue("DELETE", QStringLiteral("/services/%1").arg(*first.id),
                    FakeReply::failure(409, QStringLiteral("Service utilisé par 4 équipements")));
    page->confirmDelete(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !snackBars_->shown.isEmpty(); }, 5000));
    EXPECT_EQ(snackBars_->shown.last(),
              qMakePair(QStringLiteral("Service utilisé par 4 équipements"), SnackBarKind::error));
    // The service is still first in the list and no row is busy, so the deletion can be tried
    // again.
    EXPECT_EQ(services_->state().services.at(0).id, first.id);
    EXPECT_FALSE(page->busyKey().has_value());
}

TEST_F(ServiceListPageTest, ADeclinedDeletionSendsNothing) {
    ServiceListPage* page = open();
    page->setConfirm([](QWidget*, ConfirmQuestion) -> QCoro::Task<bool> { co_return false; });
    page->confirmDelete(services_->state().services.at(0));
    // A fixed wait, because there is no event to wait for when nothing should happen; it gives a
    // request the time to show up.
    QTest::qWait(50);
    EXPECT_TRUE(server_.requestsTo("DELETE", QStringLiteral("/services/*")).isEmpty());
    EXPECT_FALSE(page->busyKey().has_value());
    EXPECT_TRUE(snackBars_->shown.isEmpty());
}

TEST_F(ServiceListPageTest, ExportsAreNamedByTheClocksDayAndCarryTheFilters) {
    ServiceListPage* page = open();
    services_->setSearch(QStringLiteral("lab"));
    services_->setActif(true);
    await(services_->load());
    // One minute before midnight, set by hand: the name must carry 2025-12-01 whatever day the
    // test runs on, and not the day after.
    clock_->setNow(QDateTime(QDate(2025, 12, 1), QTime(23, 59)));
    QAction* pdf = exportAction(QStringLiteral("pdf"));
    ASSERT_NE(pdf, nullptr);
    pdf->trigger();
    waitExportDone();
    ASSERT_EQ(saved_->size(), 1);
    EXPECT_EQ(saved_->at(0).name, QStringLiteral("services_2025-12-01.pdf"));
    EXPECT_TRUE(saved_->at(0).bytes.startsWith("%PDF"));
    EXPECT_EQ(
        noticeTexts().last(),
        QStringLiteral("Export enregistré : /home/awa/Téléchargements/services_2025-12-01.pdf"));
    const RecordedRequest sent = server_.requestsTo("GET", "/services/export").last();
    EXPECT_EQ(sent.queryValue(QStringLiteral("format")), QStringLiteral("pdf"));
    EXPECT_EQ(sent.queryValue(QStringLiteral("search")), QStringLiteral("lab"));
    // The filter travels as 1 for active, as it travels as 0 for inactive in the list's query.
    EXPECT_EQ(sent.queryValue(QStringLiteral("actif")), QStringLiteral("1"));
    EXPECT_EQ(page->exportButton()->isEnabled(), true);
}

TEST_F(ServiceListPageTest, AFailedExportSaysTheNotifiersTextOverTheGenericOne) {
    struct Case {
        const char* name;
        FakeReply reply;
        QString shown;
    };
    // A refusal says the server's message; an empty file the repository's text and the
    // client's. The page shows it as the notifier left it.
    const Case cases[] = {
        {"a refusal", FakeReply::failure(503, QStringLiteral("Export suspendu")),
         QStringLiteral("Export suspendu")},
        {"an empty file", FakeReply::raw(200, QByteArray(), "text/csv"),
         QStringLiteral("Erreur lors de l'export: Réponse vide pour /services/export (GET "
                        "/services/export)")},
    };
    ServiceListPage* page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply serves this one export, so each case uses up its own before the next begins.
        server_.enqueue("GET", QStringLiteral("/services/export"), c.reply);
        exportAction(QStringLiteral("csv"))->trigger();
        waitExportDone();
        EXPECT_TRUE(saved_->isEmpty());
        ASSERT_FALSE(snackBars_->shown.isEmpty());
        // The notices of the earlier case are still in the list, so only the last one belongs to
        // this case.
        EXPECT_EQ(snackBars_->shown.last(), qMakePair(c.shown, SnackBarKind::error));
    }
    EXPECT_TRUE(page->exportButton()->isEnabled());
}

TEST_F(ServiceListPageTest, TheTemplateIsSavedUnderItsFixedNameWhateverTheServerSends) {
    ServiceListPage* page = open();
    page->importer()->runTemplate();
    // The button is already loading when runTemplate returns, so this needs no wait.
    EXPECT_TRUE(page->templateButton()->isLoading());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->templateButton()->isLoading(); }, 5000));
    page->importer()->runTemplate();  // a second download writes over the first
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved_->size() == 2; }, 5000));
    EXPECT_EQ(saved_->at(0).name, QStringLiteral("modele-import-services.xlsx"));
    EXPECT_EQ(saved_->at(1).name, QStringLiteral("modele-import-services.xlsx"));
    EXPECT_EQ(noticeTexts().last(), QStringLiteral("Modèle enregistré : /home/awa/Téléchargements/"
                                                   "modele-import-services.xlsx"));
    // An answer of 200 with no bytes counts as a failure: nothing is saved, so the count stays at
    // 2, and an error is shown.
    server_.enqueue("GET", QStringLiteral("/services/template"),
                    FakeReply::raw(200, QByteArray(), "application/octet-stream"));
    page->importer()->runTemplate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->templateButton()->isLoading(); }, 5000));
    EXPECT_EQ(saved_->size(), 2);
    EXPECT_EQ(snackBars_->shown.last().second, SnackBarKind::error);
    EXPECT_TRUE(snackBars_->shown.last().first.startsWith(
        QStringLiteral("Erreur lors du téléchargement du modèle")));
}

TEST_F(ServiceListPageTest, WhileADownloadRunsEveryHeaderActionIsDisabledAndSaysWhy) {
    ServiceListPage* page = open();
    // The delay leaves time to look at the buttons before the file arrives.
    server_.enqueue(
        "GET", QStringLiteral("/services/template"),
        FakeReply::raw(200, "code;libelle\n", "text/csv").after(std::chrono::milliseconds(300)));
    page->importer()->runTemplate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return services_->state().isDownloading; }, 2000));
    // A running download blocks creation and export too, and the tooltip gives the reason in place
    // of the button's usual text until the download ends.
    EXPECT_FALSE(page->createButton()->isEnabled());
    EXPECT_FALSE(page->exportButton()->isEnabled());
    EXPECT_EQ(page->createButton()->toolTip(), QStringLiteral("Opération en cours…"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->createButton()->isEnabled(); }, 5000));
    EXPECT_TRUE(page->exportButton()->isEnabled());
    EXPECT_EQ(page->createButton()->toolTip(), QStringLiteral("Nouveau service"));
}

TEST_F(ServiceListPageTest, AnImportedFileIsSentAsPickedAndItsReportShownAfterTheReload) {
    ServiceListPage* page = open();
    const int before = services_->state().stats->total;
    const QByteArray csv =
        "code;libelle;responsable_nom\nsi;Informatique;Aka\n;Sans code\n"
        "rh;Ressources humaines;\n";
    // The picker hands this file over instead of opening a dialog, so it has to be set before the
    // import runs.
    picker_->next = QueuedFilePicker::file(QStringLiteral("s.csv"), csv);
    page->importer()->run(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reports_->isEmpty(); }, 5000));
    const QList<RecordedRequest> sent = server_.requestsTo("POST", "/services/import");
    ASSERT_EQ(sent.size(), 1);
    ASSERT_TRUE(sent[0].part(QStringLiteral("fichier")));
    // Compared byte for byte: the file goes out as it was picked, including the row the server
    // will reject.
    EXPECT_EQ(sent[0].part(QStringLiteral("fichier"))->bytes, csv);
    const ImportReportView& view = reports_->first();
    EXPECT_EQ(view.title, QStringLiteral("Import terminé"));
    EXPECT_EQ(view.summary, (QStringList{QStringLiteral("2 service(s) créé(s)"),
                                         QStringLiteral("0 service(s) mis à jour")}));
    ASSERT_EQ(view.errors.size(), 1);
    EXPECT_EQ(view.errors[0].line, QStringLiteral("3"));
    EXPECT_FALSE(view.notice.has_value());
    waitIdle();
    // The total rises by the two services created; the rejected row adds nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return services_->state().stats->total == before + 2; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->importButton()->isEnabled(); }));
}

TEST_F(ServiceListPageTest, AnImportThatSendsNothingOrIsRefusedSaysSo) {
    struct Case {
        const char* name;
        FilePick pick;
        // Left unset in the cases where no request should go out.
        std::optional<FakeReply> reply;
        int posts;
        QStringList notices;
    };
    const auto file = [](const QByteArray& bytes) {
        return QueuedFilePicker::file(QStringLiteral("s.csv"), bytes);
    };
    // An empty optional inside the pick is a cancelled choice and stays silent. A file of zero
    // bytes is reported as a failed import without a request, and a refusal by the server shows
    // its own text.
    const Case cases[] = {
        {"a cancelled pick", FilePick(std::optional<PickedFile>()), std::nullopt, 0, {}},
        {"an empty file is not sent",
         file(QByteArray()),
         std::nullopt,
         0,
         {QStringLiteral("Échec de l'import")}},
        {"the server's message wins",
         file("code;libelle\nsi;Info\n"),
         FakeReply::failure(422, QStringLiteral("Colonne « code » absente")),
         1,
         {QStringLiteral("Colonne « code » absente")}},
    };
    ServiceListPage* page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        snackBars_->shown.clear();
        if (c.reply) {
            server_.enqueue("POST", QStringLiteral("/services/import"), *c.reply);
        }
        picker_->next = c.pick;
        page->importer()->run(page);
        // The wait is on the importer, not on a request, because two of the three cases send none.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->importer()->isBusy(); }, 5000));
        EXPECT_EQ(server_.requestsTo("POST", "/services/import").size(), c.posts);
        EXPECT_EQ(noticeTexts(), c.notices);
        // None of these cases completes an import, so no report may open, and the button must be
        // usable again after each.
        EXPECT_TRUE(reports_->isEmpty());
        EXPECT_TRUE(page->importButton()->isEnabled());
    }
}

}  // namespace
