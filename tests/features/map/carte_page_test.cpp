/*
 * Tests what the map page shows through loads, failures, filters, selections and region clicks. A
 * test usually registers answers, opens the page, waits for a refresh and then compares the
 * widgets with the notifier's state. Waits run the event loop, where answers and timer ticks
 * arrive. In the point list equipments come first, then interventions, then structures, and marker
 * indexes follow that order.
 */
#include "carte_page_fixture.h"
#include "core/theme/app_theme.h"
#include "core/theme/contrast.h"
#include "features/map/presentation/carte_point_sheet.h"
#include "features/map/presentation/carte_stat_chip.h"
#include "features/map/presentation/carte_structure_sheet.h"
#include "shared/components/app_error_widget.h"
#include "shared/components/clamped_text.h"
#include "shared/components/list_page_hero.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

using CartePageTest = CartePageFixture;

QString subtitle(CartePage* page) {
    return page->hero()->subtitleText()->text();
}

TEST_F(CartePageTest, AFirstOpenShowsTheSkeletonThenTheMapWithItsFigures) {
    serveWorld(2);
    // Late figures hold the load open for about 150 ms, long enough for the skeleton to be
    // observed.
    server_.on("GET", QStringLiteral("/carte/stats"),
               FakeReply::envelope(carteStatsJson(2)).after(std::chrono::milliseconds(150)));
    CartePage* page = open();
    EXPECT_TRUE(subtitle(page).isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->body() == CartePage::Body::loading; }, 2000));
    EXPECT_FALSE(page->statsRow()->isVisible());
    ASSERT_TRUE(waitRefreshed());
    EXPECT_EQ(page->body(), CartePage::Body::map);
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("4 points"));
    EXPECT_TRUE(page->statsRow()->isVisible());
    EXPECT_EQ(page->statChips()[0]->value(), 2);
    EXPECT_EQ(page->mapView()->markers().count(), 4);
    EXPECT_EQ(subtitle(page), QStringLiteral("Synchronisé à 10:00:00"));
    EXPECT_FALSE(page->emptyCard()->isVisible());
    EXPECT_FALSE(page->coverageNotice()->isVisible());
}

TEST_F(CartePageTest, AFirstFailureShowsTheErrorWhoseRetryLeavesTheSyncTime) {
    serveWorld();
    server_.enqueue("GET", QStringLiteral("/carte/stats"), FakeReply::failure(500, "Panne"));
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    // With no earlier points to keep on screen, the failure takes the whole body.
    ASSERT_EQ(page->body(), CartePage::Body::error);
    EXPECT_EQ(page->errorView()->messageText()->text(), QStringLiteral("Panne"));
    EXPECT_EQ(subtitle(page), QStringLiteral("Synchronisé à 10:00:00"));

    // The retry loads at 10:00:30, yet lastSync stays at 10:00:00: the retry button reloads the
    // points without stamping the time, unlike refresh().
    clock_->advance(std::chrono::seconds(30));
    page->errorView()->retryButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->body() == CartePage::Body::map; }, 5000));
    EXPECT_EQ(page->shownPoints().size(), 3);
    EXPECT_EQ(page->lastSync()->time(), QTime(10, 0, 0));
}

TEST_F(CartePageTest, AFailedRefreshKeepsThePointsAndUpdatesTheSyncTime) {
    serveWorld(2);
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    server_.enqueue("GET", QStringLiteral("/carte/equipements"),
                    FakeReply::failure(503, "Indisponible"));
    // 10:00:00 plus 61 s reads 10:01:01. This clock only dates the sync; the refresh timer runs on
    // real time, so the test calls refresh() itself.
    clock_->advance(std::chrono::seconds(61));
    page->refresh();
    ASSERT_TRUE(waitRefreshed());
    EXPECT_EQ(notifier_->state().error, QStringLiteral("Indisponible"));
    // Points from the earlier load exist, so the map stays instead of the error body, and the
    // failed attempt still moves the sync time.
    EXPECT_EQ(page->body(), CartePage::Body::map);
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("4 points"));
    EXPECT_EQ(page->statChips()[0]->value(), 2);
    EXPECT_EQ(page->mapView()->markers().count(), 4);
    EXPECT_EQ(subtitle(page), QStringLiteral("Synchronisé à 10:01:01"));
}

TEST_F(CartePageTest, TheRefreshRunsOnItsTimerUntilThePageCloses) {
    serveWorld();
    CartePage* page = open();
    EXPECT_EQ(page->refreshInterval(), std::chrono::seconds(60));
    page->setRefreshInterval(std::chrono::milliseconds(40));
    // The opening load asks for the figures once, so the later requests have to come from the
    // timer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server_.requestsTo("GET", QStringLiteral("/carte/stats")).size() >= 3; },
        5000));
    page_.reset();
    // Refreshes already on their way may still land (a loaded machine can have several out);
    // after that, the stopped timer asks for nothing more.
    QTest::qWait(150);
    // Counted after the pause; the 200 ms that follow would hold five ticks of a 40 ms timer, had
    // it survived.
    const qsizetype asked = server_.requestsTo("GET", QStringLiteral("/carte/stats")).size();
    QTest::qWait(200);
    EXPECT_EQ(server_.requestsTo("GET", QStringLiteral("/carte/stats")).size(), asked);
}

TEST_F(CartePageTest, ClosingThePageDuringARefreshTouchesNothing) {
    serveWorld();
    server_.on("GET", QStringLiteral("/carte/stats"),
               FakeReply::envelope(carteStatsJson(1)).after(std::chrono::milliseconds(150)));
    open();
    // Waits until the request has reached the server, so the page is closed in the middle of a
    // load and not before it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !server_.requestsTo("GET", QStringLiteral("/carte/stats")).isEmpty(); },
        2000));
    page_.reset();
    // The fixture still holds the notifier, so the load ends there, with 1 + 1 + 1 points and no
    // page listening.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier_->state().isLoading; }, 5000));
    EXPECT_EQ(notifier_->state().points.size(), 3);
}

TEST_F(CartePageTest, TheMarkersReadTheStatesPointsWithoutCopyingThem) {
    serveWorld(2);
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    // Ten thousand points copied on every load cost more than a frame.
    EXPECT_EQ(page->shownPoints().constData(), notifier_->state().points.constData());
    // QList shares its storage until someone writes to it, so an equal pointer proves that no copy
    // was made. Selecting a marker must keep it that way: a non-const access to the shared list
    // would detach it.
    page->clickMarker(0);
    ASSERT_TRUE(page->selectedPoint());
    EXPECT_EQ(page->shownPoints().constData(), notifier_->state().points.constData());
}

TEST_F(CartePageTest, AFilterWithoutPointsShowsTheEmptyCardAndKeepsTheFigures) {
    serveWorld(2);
    // Replaces the answer serveWorld() set, so it has to come after it. That leaves 2 equipments
    // and 1 structure.
    server_.on("GET", QStringLiteral("/carte/interventions"), FakeReply::envelope(QJsonArray{}));
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    page->filterChip("intervention")->click();
    EXPECT_EQ(notifier_->state().filterType, QStringLiteral("intervention"));
    EXPECT_TRUE(page->emptyCard()->isVisible());
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("0 points"));
    EXPECT_EQ(page->statChips()[0]->value(), 2);
    EXPECT_EQ(page->mapView()->markers().count(), 0);
    // Tapping the chosen chip keeps it chosen.
    page->filterChip("intervention")->click();
    EXPECT_TRUE(page->filterChip("intervention")->isChecked());
    // The chips act as one exclusive choice: checking this one unchecks the other.
    page->filterChip("equipement")->click();
    EXPECT_FALSE(page->filterChip("intervention")->isChecked());
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("2 points"));
    EXPECT_FALSE(page->emptyCard()->isVisible());
}

TEST_F(CartePageTest, AMarkerIsSelectedThenOpenedAndItsSheetClearsTheSelection) {
    serveWorld(1);
    // The list becomes equipment 1, intervention 1, then points 7, 8 and 9, at indexes 0 to 4.
    // They share one position, so markers are clicked by index here, not by place.
    QJsonObject etablissement = cartePointJson(7, "structure");
    etablissement.insert("type_structure", "etablissement");
    QJsonObject dren = cartePointJson(8, "structure");
    dren.insert("type_structure", "dren");
    server_.on("GET", QStringLiteral("/carte/structures"),
               FakeReply::envelope(QJsonArray{etablissement, dren, cartePointJson(9, "capteur")}));
    server_.on("GET", QStringLiteral("/carte/structure/7"), FakeReply::envelope(QJsonObject{}));
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    ASSERT_EQ(page->shownPoints().size(), 5);
    struct Case {
        int index;
        bool structureSheet;
    };
    // Only index 2, the etablissement, opens a structure sheet; the dren and the type "capteur"
    // get the point sheet like the rest.
    for (const Case c :
         {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.index);
        // The resting width is the yardstick: the box has to grow on selection and return to
        // exactly this once the sheet is closed.
        const int before = page->mapView()->markers().scaledBox(c.index, 1.0)->width();
        page->clickMarker(c.index);
        ASSERT_TRUE(page->selectedPoint());
        EXPECT_TRUE(page->selectedPoint()->sameAs(page->shownPoints()[c.index]));
        EXPECT_GT(page->mapView()->markers().scaledBox(c.index, 1.0)->width(), before);
        EXPECT_EQ(page->sheet(), nullptr);
        // The first click only selects; a second on the same marker opens the sheet.
        page->clickMarker(c.index);
        ASSERT_NE(page->sheet(), nullptr);
        // Both casts are checked, so a panel of neither class fails too.
        EXPECT_EQ(qobject_cast<CarteStructureSheet*>(page->sheet()->panel()) != nullptr,
                  c.structureSheet);
        EXPECT_EQ(qobject_cast<CartePointSheet*>(page->sheet()->panel()) != nullptr,
                  !c.structureSheet);
        page->sheet()->dismiss();
        EXPECT_FALSE(page->selectedPoint());
        EXPECT_EQ(page->mapView()->markers().scaledBox(c.index, 1.0)->width(), before);
    }
    // A click on the map that no marker takes clears the selection.
    page->clickMarker(0);
    // Far from the points at (5.3, -4.0) and outside both regions, so no region takes the click
    // either.
    clickAt({-40.0, 60.0});
    EXPECT_FALSE(page->selectedPoint());
}

TEST_F(CartePageTest, TheSelectionSurvivesRefreshesWhetherThePlacesChangeOrNot) {
    serveWorld(2);
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    page->clickMarker(1);
    const double selected = page->mapView()->markers().scaledBox(1, 1.0)->width();
    page->refresh();
    ASSERT_TRUE(waitRefreshed());
    ASSERT_TRUE(page->selectedPoint());
    EXPECT_EQ(page->selectedPoint()->id, 2);
    EXPECT_EQ(page->mapView()->markers().scaledBox(1, 1.0)->width(), selected);
    // The selected equipment now comes first and elsewhere: its new marker is the large one.
    server_.on("GET", QStringLiteral("/carte/equipements"),
               FakeReply::envelope(QJsonArray{cartePointJson(2, "equipement", 6.0, -5.0),
                                              cartePointJson(1, "equipement")}));
    page->refresh();
    ASSERT_TRUE(waitRefreshed());
    // Equipment 2 moved from index 1 to index 0. A selection tracked by index would enlarge
    // equipment 1 instead.
    EXPECT_EQ(page->mapView()->markers().scaledBox(0, 1.0)->width(), selected);
    EXPECT_LT(page->mapView()->markers().scaledBox(1, 1.0)->width(), selected);
}

TEST_F(CartePageTest, ARegionClickFitsItsBoundsAndOpensItsSheet) {
    serveWorld();
    serveRegions();
    server_.on("GET", QStringLiteral("/carte/region/2"),
               FakeReply::envelope(QJsonObject{{"region", QJsonObject{{"libelle", "Bouaké"}}}}));
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    page->filterChip("intervention")->click();  // no marker in the way
    // Hovering over a region changes nothing.
    QTest::mouseMove(page->mapView(), page->mapView()->camera().toScreen({6.5, -3.5}).toPoint());
    // Runs the event loop, so that a sheet opened by the move would have appeared before the
    // check.
    QTest::qWait(50);
    EXPECT_EQ(page->sheet(), nullptr);

    // Set up before the click so the signal can't be missed. The page needs the region's id from
    // the server, so the outcome comes later than the click.
    QSignalSpy handled(page, &CartePage::regionHandled);
    clickAt({6.5, -3.5});  // inside both squares: the later one, BKE, wins
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.count() == 1; }, 5000));
    ASSERT_NE(page->sheet(), nullptr);
    auto* sheet = qobject_cast<CartePointSheet*>(page->sheet()->panel());
    ASSERT_NE(sheet, nullptr);
    // The polygon's code "BKE" is matched to the server's " bke ", which gives id 2.
    EXPECT_EQ(sheet->point().regionId, 2);
    EXPECT_EQ(sheet->point().libelle, QStringLiteral("Bouaké"));
    // The record served above holds only a name, so the chef-lieu comes from the coverage polygon.
    EXPECT_EQ(sheet->point().sousTitre, QStringLiteral("Bouaké ville"));
    EXPECT_TRUE(sheet->point().isDren());
    // Middle of BKE's bounds: latitude (6 + 8) / 2 = 7, longitude (-4 - 2) / 2 = -3. The camera is
    // checked against the same place below.
    EXPECT_NEAR(sheet->point().latitude, 7.0, 0.01);
    EXPECT_TRUE(page->selectedPoint());
    const GeoPoint centre = page->mapView()->camera().center();
    EXPECT_NEAR(centre.latitude, 7.0, 0.05);
    EXPECT_NEAR(centre.longitude, -3.0, 0.05);
    EXPECT_GT(page->mapView()->camera().zoom(), 6.5);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sheet->record() == CarteSheet::Record::shown; }, 5000));
    page->sheet()->dismiss();
    EXPECT_FALSE(page->selectedPoint());
}

TEST_F(CartePageTest, ARegionUnknownToTheServerDoesNothing) {
    serveWorld();
    // BKE is drawn on the map but left out of the server's table, so no id can be found for it.
    server_.on("GET", QStringLiteral("/users/regions"),
               FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"code", "ABJ"}}}));
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    page->filterChip("intervention")->click();
    const MapCamera before = page->mapView()->camera();
    QSignalSpy handled(page, &CartePage::regionHandled);
    clickAt({7.5, -2.5});  // only in BKE
    // The signal also comes when nothing opens, which gives the test a definite moment to check
    // that sheet and camera were left alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.count() == 1; }, 5000));
    EXPECT_EQ(page->sheet(), nullptr);
    EXPECT_EQ(page->mapView()->camera(), before);
}

TEST_F(CartePageTest, AMissingCoverageShowsItsNoticeAndTheMarkers) {
    serveWorld();
    // A failed result takes the place of the regions: the page opens without polygons, and the
    // markers don't depend on them.
    CartePage* page = open(CarteCoverage::of(fail(ServerFailure(QStringLiteral("GeoJSON")))));
    ASSERT_TRUE(waitRefreshed());
    EXPECT_TRUE(page->coverageNotice()->isVisible());
    EXPECT_EQ(page->mapView()->polygons().count(), 0);
    EXPECT_EQ(page->mapView()->markers().count(), 3);
}

TEST_F(CartePageTest, APointWithoutCoordinatesHasNoMarker) {
    serveWorld(1);
    // Equipment 2 still counts as a point, 2 + 1 + 1 = 4, but has no place on the map. Its index
    // is kept, not closed up: scaledBox(1) is empty instead of describing the next point.
    QJsonObject lost = cartePointJson(2, "equipement");
    lost.remove("latitude");
    lost.remove("longitude");
    server_.on("GET", QStringLiteral("/carte/equipements"),
               FakeReply::envelope(QJsonArray{cartePointJson(1, "equipement"), lost}));
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("4 points"));
    EXPECT_TRUE(page->mapView()->markers().scaledBox(0, 1.0));
    EXPECT_FALSE(page->mapView()->markers().scaledBox(1, 1.0));
}

// The strongest contrast between the pill's own fill (read beside its text) and any pixel of the
// picture: what its text reads at.
double bestContrast(const QImage& image) {
    // Read 6 pixels in from the left at mid height, so the image must be wider than that and its
    // text must start further right.
    const QColor fill = image.pixelColor(6, image.height() / 2);
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, Contrast::ratio(fill, image.pixelColor(x, y)));
        }
    }
    return best;
}

TEST_F(CartePageTest, TheChosenFilterReadsInBothThemes) {
    serveWorld(1);
    CartePage* page = open();
    ASSERT_TRUE(waitRefreshed());
    page->filterChip("equipement")->click();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // Lets the widgets take in the new theme before they are painted for the grab.
        QApplication::processEvents();
        // One checked and one unchecked chip, so both looks are measured in each theme.
        for (const char* value : {"equipement", "tout"}) {
            SCOPED_TRACE(value);
            QPushButton* chip = page->filterChip(value);
            // Comparing with a string_view compares the text; two char pointers would compare
            // addresses.
            EXPECT_EQ(chip->isChecked(), value == std::string_view("equipement"));
            // Glyphs smoothed at their edges still reach large text's contrast.
            EXPECT_GE(bestContrast(chip->grab().toImage()), Contrast::kLargeText);
        }
    }
    // The theme belongs to the whole application, so tests that follow would otherwise start in
    // dark.
    AppTheme::apply(AppTheme::lightTheme());
}

}  // namespace
