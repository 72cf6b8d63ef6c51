/*
 * Runs the tile loader and the map view against a local TLS server to check what is requested, how
 * often, and what is kept. The fixture starts the server, builds a configuration pointing at it
 * and hands out loaders that share one temporary cache folder. Painting a view is what makes its
 * loader fetch, so tests grab the view repeatedly until nothing is in flight and then look at the
 * requests the server recorded. The last test needs no server: it resolves configurations from
 * made-up environments.
 */
#include "shared/components/map/map_tile_config.h"
#include "shared/components/map/map_tile_loader.h"
#include "shared/components/map/map_view.h"
#include "support/fake_api_server.h"
#include "support/fake_seed_data.h"
#include "support/test_certificates.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The seeded world's tiles over real TLS, as scripts/run serves them to the application.
class MapTilesTest : public ::testing::Test {
  protected:
    MapTilesTest() : server(TestCertificates::instance().trusted()) {}

    void SetUp() override {
        // A failed assertion in SetUp makes the framework skip the test body, so no test runs
        // against a server that is not listening.
        ASSERT_TRUE(server.listen());
        FakeSeedData::install(server);  // every other route demands a token
        const QString base = server.baseUrl().toString() + QStringLiteral("/tiles");
        // The lookup answers nothing for every name, which keeps variables set on the developer's
        // machine out of the result.
        config = MapTileConfig::resolve(base, QStringLiteral("9.9.9"),
                                        [](const char*) { return QString(); });
        config.trustedCertificates = TestCertificates::instance().bundle();
    }

    // Each call starts with an empty memory cache but the same folder on disk, so a second loader
    // behaves like a restarted application.
    std::shared_ptr<MapTileLoader> loader() {
        return std::make_shared<MapTileLoader>(config, cache.path());
    }

    // Shows a view at a camera and waits until its loader has nothing left to fetch.
    static void settle(MapView& view, const MapTileLoader& tiles) {
        // grab() paints at once, exposed or not: each paint asks for what is missing.
        view.grab();
        // The grab comes before the count on purpose: zero in flight then means that a fresh paint
        // found nothing more to ask for. A timeout after ten seconds is recorded as a failure, but
        // the test carries on.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                view.grab();
                return tiles.inFlight() == 0;
            },
            10000));
    }

    QList<RecordedRequest> tileRequests() const {
        return server.requestsTo("GET", QStringLiteral("/tiles/:z/:x/:y"));
    }

    FakeApiServer server;
    MapTileConfig config;
    // The folder is deleted with the fixture, after the loaders and views, which are locals of the
    // test bodies.
    QTemporaryDir cache;
};

TEST_F(MapTilesTest, TilesComeWithTheApplicationsNameNeverATokenAndAreKeptInBothCaches) {
    auto tiles = loader();
    {
        // The view ends with this block while the loader lives on, so the fetched tiles stay in
        // memory for the next view.
        MapView view(tiles);
        view.resize(512, 384);
        view.setCamera({0, 0}, 2);
        view.show();
        settle(view, *tiles);
    }
    const QList<RecordedRequest> first = tileRequests();
    // With no requests at all, the loop would check nothing and the later size comparisons would
    // hold as 0 equals 0.
    ASSERT_FALSE(first.isEmpty());
    for (const RecordedRequest& request : first) {
        SCOPED_TRACE(request.path.toStdString());
        EXPECT_EQ(request.header("User-Agent"), QByteArray("korvane/9.9.9 (Korvane desktop)"));
        EXPECT_FALSE(request.header("Authorization").has_value());
    }
    EXPECT_NE(tiles->find({2, 1, 1}), nullptr);

    // A second view of the same place is drawn from memory.
    {
        MapView again(tiles);
        again.resize(512, 384);
        again.setCamera({0, 0}, 2);
        again.show();
        settle(again, *tiles);
    }
    EXPECT_EQ(tileRequests().size(), first.size());

    // A new process (a new loader, same cache folder) reads them from disk.
    auto fresh = loader();
    // Size and camera must match the first view, or other tiles would be needed and the request
    // count could grow.
    MapView cold(fresh);
    cold.resize(512, 384);
    cold.setCamera({0, 0}, 2);
    cold.show();
    settle(cold, *fresh);
    EXPECT_EQ(tileRequests().size(), first.size());
    EXPECT_NE(fresh->find({2, 1, 1}), nullptr);
}

TEST_F(MapTilesTest, NoMoreThanSixRequestsRunAtOnceAndTheMemoryCacheStaysWithinItsBudget) {
    server.on("GET", QStringLiteral("/tiles/:z/:x/:y"), [](const RecordedRequest& request) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(QColor(10, 120, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        Q_UNUSED(request);
        // The delay keeps answers back long enough for requests to pile up against the limit.
        return FakeReply::raw(200, bytes, "image/png").after(std::chrono::milliseconds(150));
    });
    auto tiles = loader();
    // Minus one means no tile has arrived yet; only the first arrival stores a count, before later
    // requests can blur it.
    qsizetype requestsAtFirstAnswer = -1;
    int mostInFlight = 0;
    QObject::connect(tiles.get(), &MapTileLoader::tileLoaded, [&] {
        if (requestsAtFirstAnswer < 0) {
            requestsAtFirstAnswer = tileRequests().size();
        }
    });
    QObject::connect(&server, &FakeApiServer::requestReceived,
                     [&] { mostInFlight = std::max(mostInFlight, tiles->inFlight()); });
    {
        MapView view(tiles);
        view.resize(1024, 768);
        view.setCamera({0, 0}, 3);
        view.show();
        settle(view, *tiles);
    }
    // More tiles than the limit must be needed in total, otherwise the two checks below would pass
    // without the limit ever being tested.
    EXPECT_GT(tileRequests().size(), MapTileLoader::kMaxInFlight);
    EXPECT_LE(requestsAtFirstAnswer, MapTileLoader::kMaxInFlight);
    EXPECT_LE(mostInFlight, MapTileLoader::kMaxInFlight);

    // A small view travelling far: old tiles leave memory to stay within the budget.
    auto bounded = loader();
    // Eight pictures of 256 by 256 pixels at four bytes each, 2,097,152 bytes.
    const qint64 eightTiles = 8LL * 256 * 256 * 4;
    bounded->setMemoryLimit(eightTiles);
    MapView small(bounded);
    small.resize(200, 200);
    small.show();
    for (int step = 0; step < 8; ++step) {
        // The centre goes from longitude -150 to 130 in steps of 40 degrees. A level 4 tile spans
        // 22.5 degrees and the view is narrower than one tile, so successive views do not overlap.
        small.setCamera({0, -150.0 + step * 40}, 4);
        settle(small, *bounded);
        EXPECT_LE(bounded->memoryUsed(), eightTiles);
    }
    // Rules out a loader that meets the budget by keeping nothing.
    EXPECT_GT(bounded->memoryUsed(), 0);
}

TEST_F(MapTilesTest, WhileATileLoadsItsParentStandsInScaledUp) {
    auto tiles = loader();
    MapView view(tiles);
    view.resize(400, 400);
    view.setCamera({0, 0}, 2);
    view.show();
    // Level 2 has to be in memory before level 3 is silenced, as its pictures are the ones that
    // stand in.
    settle(view, *tiles);

    // Level 3 never answers: the view at 3.4 shows level 3 from level 2's pictures.
    server.on("GET", QStringLiteral("/tiles/3/:x/:y"), FakeReply::neverAnswer());
    view.setCamera({0, 0}, 3.4);
    // A single grab, not settle, which would wait in vain for requests that are never answered.
    const QImage shot = view.grab().toImage();
    const QColor background(0xE8, 0xE6, 0xE1);
    int covered = 0;
    // The points are spread over the view, so a gap in one part of it lowers the count.
    for (const QPoint p : {QPoint(50, 50), QPoint(350, 60), QPoint(200, 200), QPoint(70, 330)}) {
        covered += shot.pixelColor(p) != background ? 1 : 0;
    }
    EXPECT_EQ(covered, 4);
    EXPECT_GT(tiles->inFlight(), 0);
}

TEST(MapTileConfig, AddressesComeFromTheBuildOrTheEnvironmentAndBadOnesAreRefused) {
    struct Case {
        const char* name;
        QString builtIn;
        QString override;
        QString tile;  // of 3/4/5
    };
    const Case cases[] = {
        {"built-in", "https://tiles.example.org", "", "https://tiles.example.org/3/4/5.png"},
        {"a trailing slash", "https://tiles.example.org/osm/", "",
         "https://tiles.example.org/osm/3/4/5.png"},
        {"environment wins", "https://tiles.example.org", "https://127.0.0.1:8443/tiles",
         "https://127.0.0.1:8443/tiles/3/4/5.png"},
        {"not a web address", "https://tiles.example.org", "file:///etc/passwd",
         "https://tiles.example.org/3/4/5.png"},
        {"credentials in the address", "https://tiles.example.org", "https://me:pw@evil.example",
         "https://tiles.example.org/3/4/5.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString override = c.override;
        const MapTileConfig config = MapTileConfig::resolve(
            c.builtIn, QStringLiteral("1.0.24"), [override](const char* name) {
                return QByteArray(name) == "KORVANE_TILE_BASE_URL" ? override : QString();
            });
        // A refused override falls back to the built-in address, and a base ending in a slash does
        // not produce a double one.
        EXPECT_EQ(config.tileUrl(3, 4, 5).toString(), c.tile);
        EXPECT_TRUE(config.userAgent.startsWith("korvane/1.0.24"));
    }
    const MapTileConfig unreadable = MapTileConfig::resolve(
        QStringLiteral("https://tiles.example.org"), QStringLiteral("1.0.24"),
        [](const char* name) {
            return QByteArray(name) == "KORVANE_TILE_CA_BUNDLE" ? QStringLiteral("/nonexistent.pem")
                                                                : QString();
        });
    // A certificate bundle that cannot be read empties the address even though the built-in one is
    // valid, so the configuration does not quietly carry on without the bundle.
    EXPECT_TRUE(unreadable.baseUrl.isEmpty());
}

}  // namespace
