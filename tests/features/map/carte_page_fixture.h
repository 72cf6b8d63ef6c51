/*
 * Opens the real map page on top of the loopback stack and drives it with mouse events and
 * signals. SetUp prepares the notifier and the clock, the test registers its answers, and open()
 * then builds the page; waitRefreshed() and clickAt() use that page, so they come after it. Tests
 * can also read the notifier directly, since the page shares it with them.
 */
#pragma once

#include "carte_fixture.h"
#include "core/time/fixed_clock.h"
#include "features/map/presentation/carte_coverage.h"
#include "features/map/presentation/carte_page.h"
#include "shared/components/map/map_view.h"
#include "shared/components/modal_overlay.h"

#include <QSignalSpy>
#include <QTest>

// A square region of the coverage.
inline DrenPolygon carteSquare(const QString& code, const QString& name, double south, double west,
                               double side) {
    DrenPolygon region;
    region.regionCode = code;
    region.libelle = name;
    region.chefLieu = name + QStringLiteral(" ville");
    // Corners are latitude then longitude, without repeating the first: "BKE" gives (6, -4), (8,
    // -4), (8, -2), (6, -2).
    region.rings = {
        {{south, west}, {south + side, west}, {south + side, west + side}, {south, west + side}}};
    region.bounds = GeoBox{south, west, south + side, west + side};
    return region;
}

// The map page over the loopback server, with two overlapping regions ("ABJ" under "BKE") and a
// fixed clock.
class CartePageFixture : public CarteFixture {
  protected:
    void SetUp() override {
        CarteFixture::SetUp();
        notifier_ = std::make_shared<CarteNotifier>(repository());
        clock_ = std::make_shared<FixedClock>(
            QDateTime(QDate(2026, 3, 2), QTime(10, 0, 0), Qt::LocalTime));
    }
    void TearDown() override {
        // The page goes while the notifier, the server and opened_, which its link callback writes
        // to, still exist.
        page_.reset();
        // Widgets released with deleteLater() are deleted now, not during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static CarteCoverage twoRegions() {
        return CarteCoverage::of(QList<DrenPolygon>{
            carteSquare(QStringLiteral("ABJ"), QStringLiteral("Abidjan"), 5.0, -5.0, 2.0),
            carteSquare(QStringLiteral("BKE"), QStringLiteral("Bouaké"), 6.0, -4.0, 2.0)});
    }

    CartePage* open(CarteCoverage coverage = twoRegions()) {
        page_ = std::make_unique<CartePage>(CartePage::Dependencies{
            notifier_, std::make_shared<CarteCoverage>(std::move(coverage)), nullptr, clock_});
        page_->setOpenUrl([this](const QUrl& url) { opened_.append(url); });
        page_->resize(1280, 800);
        page_->show();
        return page_.get();
    }
    bool waitRefreshed(int count = 1) {
        // The spy counts from here on: a refresh that ended before the call is missed, and the
        // wait gives up after 5 s.
        QSignalSpy spy(page_.get(), &CartePage::refreshed);
        return QTest::qWaitFor([&] { return spy.count() >= count; }, 5000);
    }
    void serveRegions() {
        // Written in lower case or with spaces around them, the codes still have to match "ABJ"
        // and "BKE".
        server_.on("GET", QStringLiteral("/users/regions"),
                   FakeReply::envelope(QJsonArray{QJsonObject{{"id", 1}, {"code", "abj"}},
                                                  QJsonObject{{"id", 2}, {"code", " bke "}}}));
    }
    // Clicks the map at a geographic position.
    void clickAt(const GeoPoint& at) {
        // The position is projected with the camera as it stands, so the click follows an earlier
        // pan or zoom.
        MapView* map = page_->mapView();
        QTest::mouseClick(map, Qt::LeftButton, {}, map->camera().toScreen(at).toPoint());
    }

    std::shared_ptr<CarteNotifier> notifier_;
    std::shared_ptr<FixedClock> clock_;
    std::unique_ptr<CartePage> page_;
    QList<QUrl> opened_;
};
