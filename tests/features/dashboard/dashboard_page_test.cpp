/*
 * Opens a DashboardPage against the fixture's fake server and checks its screens, its sections,
 * the texts made from the figures and the requests it sends. SetUp() builds the notifiers and
 * scripts default analyses; a test then sets the /dashboard reply and calls open(), in that order,
 * since opening starts the loads. The notifiers belong to the fixture and not to the page, so a
 * second page opened in the same test starts from what the first one loaded. Answers arrive
 * through the event loop, which is why tests wait with complete() or qWaitFor() before reading the
 * filled page.
 */
#include "features/dashboard/presentation/dashboard_page.h"
#include "core/time/fixed_clock.h"
#include "dashboard_fixture.h"
#include "features/dashboard/presentation/ai_analysis_notifier.h"
#include "features/dashboard/presentation/dashboard_notifier.h"
#include "features/dashboard/presentation/widgets/equipment_category_chart.h"
#include "features/dashboard/presentation/widgets/equipment_status_chart.h"
#include "features/dashboard/presentation/widgets/kpi_grid.h"
#include "features/dashboard/presentation/widgets/technician_performance_table.h"
#include "features/dashboard/presentation/widgets/ticket_trend_chart.h"
#include "features/dashboard/presentation/widgets/top_failures_chart.h"
#include "shared/components/app_error_widget.h"
#include "shared/components/clamped_text.h"
#include "shared/components/modal_overlay.h"

#include <QJsonArray>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

using Section = DashboardPage::Section;
using namespace std::chrono_literals;

// Builds n rows that differ by index, with the text under a key the caller picks, so one helper
// serves both recurring failures ("categorie") and alerts ("recommendation"). Row 0 reads "Marque
// 0", "X", "Valeur 0".
QJsonArray records(int n, const char* key) {
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        out.append(QJsonObject{{"marque", QStringLiteral("Marque %1").arg(i)},
                               {"modele", "X"},
                               {QLatin1String(key), QStringLiteral("Valeur %1").arg(i)}});
    }
    return out;
}

class DashboardPageTest : public DashboardFixture {
  protected:
    void SetUp() override {
        // Must run first: server_ and the repositories used below come from the base fixture.
        DashboardFixture::SetUp();
        dashboard_ =
            std::make_shared<DashboardNotifier>(dashboardRepository(), AppLogger::instance());
        analyses_ = std::make_shared<AiAnalysisNotifier>(aiRepository());
        answerAnalyses(QJsonArray{}, QJsonArray{}, QJsonObject{{"mttr_hours", 3.5}});
    }

    // Scripts the three analysis routes together. A later call replaces the earlier replies, so a
    // test can override the defaults from SetUp() as long as it does so before open().
    void answerAnalyses(const QJsonArray& recurring, const QJsonArray& alerts,
                        const QJsonObject& mttr) {
        server_.on("GET", "/ai/panne-recurrentes", FakeReply::envelope(recurring));
        server_.on("GET", "/ai/maintenance-predictive", FakeReply::envelope(alerts));
        server_.on("GET", "/ai/mttr", FakeReply::envelope(mttr));
    }

    // The caller owns the page, and dropping the pointer closes it. The drill-down callback
    // captures its own copy of the repository handle, so it can still fetch after this function
    // has returned. The clock is fixed at 2 March 2026, 09:00, which keeps anything the page
    // derives from the current time the same on every run.
    std::unique_ptr<DashboardPage> open() {
        auto repository = dashboardRepository();
        auto page = std::make_unique<DashboardPage>(DashboardPage::Dependencies{
            dashboard_, analyses_,
            [repository](qint64 id) { return repository->getRegionalDetail(id); },
            std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)))});
        page->resize(1280, 800);
        page->show();
        return page;
    }

    // Runs the event loop until the page reports itself complete, and returns false after five
    // seconds instead of failing, so callers have to assert the result.
    static bool complete(const DashboardPage& page) {
        return QTest::qWaitFor([&] { return page.isComplete(); }, 5000);
    }

    std::shared_ptr<DashboardNotifier> dashboard_;
    std::shared_ptr<AiAnalysisNotifier> analyses_;
};

TEST_F(DashboardPageTest, OpeningSendsTheFourRequestsTogether) {
    // The 400 ms delay on all four replies leaves time to see the requests go out before the first
    // answer. A page that waited for one answer before sending the next request would already hold
    // data by the fourth, and the checks on empty state would fail.
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()).after(400ms));
    answerAnalyses(QJsonArray{}, QJsonArray{}, QJsonObject{});
    for (const char* path : {"/ai/panne-recurrentes", "/ai/maintenance-predictive", "/ai/mttr"}) {
        server_.on("GET", QString::fromLatin1(path),
                   FakeReply::envelope(QJsonArray{}).after(400ms));
    }
    auto page = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_.requests().size() == 4; }, 3000));
    // Every request left before any answer came back.
    EXPECT_TRUE(dashboard_->state().isLoading);
    EXPECT_FALSE(dashboard_->state().data);
    EXPECT_FALSE(analyses_->state().mttrData || analyses_->state().recurringFailures ||
                 analyses_->state().predictiveAlerts);
    QStringList paths;
    for (const RecordedRequest& r : server_.requests()) {
        paths << r.path;
    }
    // Sorted because the order in which the four requests reach the server is not part of what is
    // tested.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"/ai/maintenance-predictive", "/ai/mttr", "/ai/panne-recurrentes",
                                  "/dashboard"}));
    EXPECT_EQ(server_.requestsTo("GET", "/dashboard")[0].queryValue("days"), QStringLiteral("30"));
    EXPECT_EQ(server_.requestsTo("GET", "/ai/panne-recurrentes")[0].queryValue("months"),
              QStringLiteral("6"));
    ASSERT_TRUE(complete(*page));
}

TEST_F(DashboardPageTest, TheLoaderShowsOnlyOnTheFirstLoad) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()).after(100ms));
    {
        // The block destroys the first page before the second opens, while the notifiers live on
        // with their data.
        auto page = open();
        // Checked straight after open(), then again once the notifier reports isLoading: the
        // loader has to cover the gap before the load begins.
        EXPECT_EQ(page->screen(), DashboardPage::Screen::loader);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard_->state().isLoading; }, 2000));
        EXPECT_EQ(page->screen(), DashboardPage::Screen::loader);
        EXPECT_EQ(page->hero(), nullptr);  // the loader alone, no banner
        EXPECT_TRUE(page->loaderView()->isVisible());
        ASSERT_TRUE(complete(*page));
        EXPECT_EQ(page->screen(), DashboardPage::Screen::content);
        EXPECT_EQ(page->kpiGrid()->cards().size(), 7);
    }
    // Opened again: the held figures at once, kept while they are fetched again.
    auto again = open();
    EXPECT_EQ(again->screen(), DashboardPage::Screen::content);
    // With figures already held, the new load is reported as isRefreshing and not as isLoading,
    // which is what keeps the content on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboard_->state().isRefreshing; }, 2000));
    EXPECT_EQ(again->screen(), DashboardPage::Screen::content);
    ASSERT_TRUE(complete(*again));
    // One request for each opening of the page.
    EXPECT_EQ(server_.requestsTo("GET", "/dashboard").size(), 2);
    // The analyses that were loaded are not asked for again.
    EXPECT_EQ(server_.requestsTo("GET", "/ai/mttr").size(), 1);
}

TEST_F(DashboardPageTest, AFailedFirstLoadShowsTheErrorAndRetryLoadsAgain) {
    server_.on("GET", "/dashboard", FakeReply::failure(500, QStringLiteral("Base indisponible")));
    auto page = open();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->screen() == DashboardPage::Screen::error; }, 3000));
    ASSERT_NE(page->errorView(), nullptr);
    EXPECT_EQ(page->errorView()->titleText()->text(), QStringLiteral("Erreur de chargement"));
    EXPECT_EQ(page->errorView()->messageText()->text(), QStringLiteral("Base indisponible"));

    // The delay keeps the loader on screen long enough for the check that follows the click.
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()).after(100ms));
    QPushButton* retry = page->errorView()->retryButton();
    // mouseClick() aims at the centre of the button, which means nothing while its rectangle is
    // empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !retry->rect().isEmpty(); }, 2000));  // laid out
    QTest::mouseClick(retry, Qt::LeftButton);
    // The failed load left no data behind, so the retry counts as a first load and brings back the
    // loader instead of keeping the error up.
    EXPECT_EQ(page->screen(), DashboardPage::Screen::loader);
    ASSERT_TRUE(complete(*page));
    EXPECT_EQ(page->screen(), DashboardPage::Screen::content);
}

TEST_F(DashboardPageTest, SectionsWithNothingToShowAreLeftOut) {
    struct Case {
        const char* name;
        bool empty;
    };
    for (const Case& c : {Case{"full", false}, Case{"empty lists", true}}) {
        SCOPED_TRACE(c.name);
        QJsonObject data = dashboardJson();
        if (c.empty) {
            // QJsonObject hands out copies, so the nested object is taken out, changed and stored
            // again; editing the copy alone would leave data as it was.
            QJsonObject general = data["general"].toObject();
            general["modules"] = QJsonArray{};
            data["general"] = general;
            data["stats_regionales"] = QJsonArray{};
            data["comparaison_mensuelle"] = QJsonObject{};
            data["performance_techniciens"] = QJsonArray{};
        }
        server_.on("GET", "/dashboard", FakeReply::envelope(data));
        // A fresh notifier for each case; with the shared one, the second page would open on the
        // figures of the first.
        dashboard_ =
            std::make_shared<DashboardNotifier>(dashboardRepository(), AppLogger::instance());
        auto page = open();
        ASSERT_TRUE(complete(*page));
        EXPECT_TRUE(page->isSectionShown(Section::maintenance));
        EXPECT_TRUE(page->isSectionShown(Section::charts));
        EXPECT_TRUE(page->isSectionShown(Section::analyses));
        EXPECT_TRUE(page->isSectionShown(Section::technicians));  // always
        EXPECT_EQ(page->isSectionShown(Section::modules), !c.empty);
        EXPECT_EQ(page->isSectionShown(Section::regional), !c.empty);
        EXPECT_EQ(page->isSectionShown(Section::comparison), !c.empty);
    }
}

TEST_F(DashboardPageTest, TheSummaryGroupsTheCostTheFrenchWayAndTheMttrWithOneDecimal) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    auto page = open();
    ASSERT_TRUE(complete(*page));
    const QString grouped = QLocale(QLocale::French, QLocale::France).toString(1234568);
    // Pins the separator to the narrow no-break space U+202F, so that the chip check below
    // compares against a known string and not just against whatever QLocale returns.
    EXPECT_EQ(grouped, QStringLiteral("1\u202F234\u202F568"));
    const QStringList chips = page->summaryChips();
    // Six summary figures at indices 0 to 5, then one chip for each of eight statuses from index
    // 6. A status with a count of zero keeps its chip, as "0 En attente" shows.
    ASSERT_EQ(chips.size(), 6 + 8);
    EXPECT_EQ(chips[0], QStringLiteral("40 Total"));
    EXPECT_EQ(chips[4], grouped + QStringLiteral(" FCFA Coût total"));
    EXPECT_EQ(chips[5], QStringLiteral("2.0 h MTTR moyen"));
    EXPECT_EQ(chips[6], QStringLiteral("4 Reçu"));  // by status, in the workflow's order
    EXPECT_EQ(chips[7], QStringLiteral("0 En attente"));

    // The cost is rounded to a whole number before it is grouped: 999.5 becomes 1000 and only then
    // needs a separator, while -1500.4 becomes -1500 and keeps its sign.
    const std::pair<double, QString> costs[] = {
        {0, "0 FCFA"},
        {999.5, "1" + QString(QChar(0x202F)) + "000 FCFA"},
        {-1500.4, "-1" + QString(QChar(0x202F)) + "500 FCFA"}};
    for (const auto& [cost, text] : costs) {
        EXPECT_EQ(DashboardPage::costText(cost), text);
    }
}

TEST_F(DashboardPageTest, TheAnalysesShowTheirErrorsOrAtMostThreeCardsEach) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    server_.on("GET", "/ai/panne-recurrentes", FakeReply::failure(500, "x"));
    server_.on("GET", "/ai/maintenance-predictive", FakeReply::failure(500, "x"));
    server_.on("GET", "/ai/mttr", FakeReply::failure(500, "x"));
    {
        // The page is closed before the replies change. Since these analyses failed, the next page
        // has to ask for them again, whereas analyses that did load are kept.
        auto page = open();
        ASSERT_TRUE(complete(*page));
        EXPECT_EQ(page->analysisLines(),
                  (QStringList{"Erreur chargement pannes récurrentes",
                               "Erreur chargement alertes prédictives", "Erreur calcul MTTR"}));
    }
    answerAnalyses(records(5, "categorie"), records(5, "recommendation"), QJsonObject{});
    auto page = open();
    ASSERT_TRUE(complete(*page));
    const QStringList lines = page->analysisLines();
    // The MTTR title, then three cards for each list although five rows were sent. Recurring
    // failures take indices 1 to 3 and alerts start at 4; the empty MTTR object still yields its
    // title line.
    ASSERT_EQ(lines.size(), 1 + 3 + 3);
    EXPECT_EQ(lines[0], QStringLiteral("MTTR — Temps moyen de résolution"));
    EXPECT_EQ(lines[1], QStringLiteral("Valeur 0"));
    EXPECT_EQ(lines[4], QStringLiteral("Marque 0 X"));
    EXPECT_FALSE(lines.contains(QStringLiteral("Aucune donnée IA disponible")));
}

TEST_F(DashboardPageTest, HostileFiguresAreShownWithinRangeAndEveryChartPaints) {
    // The largest qint64 is passed as an integer, because a double cannot hold 9223372036854775807
    // exactly.
    const QJsonValue most(std::numeric_limits<qint64>::max());
    QJsonObject data = dashboardJson();
    QJsonObject maintenances = data["maintenances"].toObject();
    // Far beyond qint64, where a plain cast from double is undefined in C++; the chip below must
    // show the largest qint64 instead.
    maintenances["cout_total"] = 1e300;
    data["maintenances"] = maintenances;
    // Two traps in one list. The label contains arg() markers, which a chained QString::arg()
    // would replace, and the two totals overflow qint64 when added, yet each share must still come
    // out as 50.0%.
    data["equipements_par_etat"] = QJsonArray{QJsonObject{{"statut", "%2 %1"}, {"total", most}},
                                              QJsonObject{{"statut", "bon"}, {"total", most}}};
    data["equipements_par_categorie"] =
        QJsonArray{QJsonObject{{"categorie", "Ordinateurs"}, {"total", most}}};
    data["tendance_tickets"] = QJsonArray{
        QJsonObject{{"date", "2026-03-01"}, {"total", most}, {"resolus", most}, {"fermes", 1}}};
    data["top_pannes"] =
        QJsonArray{QJsonObject{{"marque", "HP"}, {"modele", "ProBook"}, {"total_pannes", most}}};
    data["performance_techniciens"] =
        QJsonArray{QJsonObject{{"nom", "Yao"}, {"prenom", "Koffi"}, {"taux_achevement", -1e300}}};
    server_.on("GET", "/dashboard", FakeReply::envelope(data));
    auto page = open();
    ASSERT_TRUE(complete(*page));

    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_TRUE(page->summaryChips().contains(french.toString(std::numeric_limits<qint64>::max()) +
                                              QStringLiteral(" FCFA Coût total")));
    const auto* status = page->findChild<EquipmentStatusChart*>();
    ASSERT_NE(status, nullptr);
    ASSERT_EQ(status->sections().size(), 2);
    EXPECT_EQ(status->sections()[0].legend, QStringLiteral("%2 %1 (9223372036854775807 - 50.0%)"));
    // Painting every chart writes its axis and its texts from these figures.
    const QList<QWidget*> charts = {
        page->findChild<EquipmentStatusChart*>(), page->findChild<EquipmentCategoryChart*>(),
        page->findChild<TicketTrendChart*>(), page->findChild<TopFailuresChart*>(),
        page->findChild<TechnicianPerformanceTable*>()};
    for (QWidget* chart : charts) {
        ASSERT_NE(chart, nullptr);
        // Gives each chart at least 400 by 240 pixels to paint in, without shrinking one that is
        // already larger.
        chart->resize(std::max(chart->width(), 400), std::max(chart->height(), 240));
        // grab() renders the widget even where it is scrolled out of sight, so its paint code does
        // run.
        EXPECT_FALSE(chart->grab().isNull());
    }
}

TEST_F(DashboardPageTest, ARegionOpensItsDrillDownUnlessItsIdIsZeroOrBelowAndClosesWithThePage) {
    server_.on("GET", "/dashboard", FakeReply::envelope(dashboardJson()));
    server_.on("GET", "/dashboard/regional/:id", FakeReply::envelope(QJsonObject{}));
    auto page = open();
    ASSERT_TRUE(complete(*page));
    // An id of zero must open nothing, so drillDown() stays null.
    page->openRegion(0, QStringLiteral("Sans id"));
    EXPECT_EQ(page->drillDown(), nullptr);
    page->openRegion(1, QStringLiteral("Abidjan"));
    // A QPointer turns null when its object is deleted, which is how the end of the test sees that
    // the overlay is gone.
    QPointer<ModalOverlay> overlay = page->drillDown();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !server_.requestsTo("GET", "/dashboard/regional/1").isEmpty(); }, 2000));
    page.reset();
    // Objects released with deleteLater() survive until the event loop handles their deferred
    // delete. This handles them at once, for all receivers, so the check below does not depend on
    // a later loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
}

}  // namespace
