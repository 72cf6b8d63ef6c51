/*
 * Checks the arithmetic under the map: projecting points to a flat world and back, choosing tiles,
 * boxes of points, the camera and the glide after a drag. The projection gives a world 256 pixels
 * wide at level 0, doubled at each level, and the tile and camera tests build on those pixels.
 * Many cases sit where the arithmetic breaks easily: the poles, the antimeridian and the zoom
 * limits. Expected values are plain numbers, so the tests need no window.
 */
#include "shared/components/map/geo_box.h"
#include "shared/components/map/geo_point_within.h"
#include "shared/components/map/map_camera.h"
#include "shared/components/map/map_fling.h"
#include "shared/components/map/web_mercator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTolerance = 1e-9;

// Compares the two axes apart, so a failure tells which one is off.
void expectClose(QPointF actual, QPointF expected, double tolerance) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

TEST(WebMercator, ProjectionRoundTripsAndClampsAtThePoles) {
    struct Case {
        const char* name;
        GeoPoint point;
        GeoPoint back;
    };
    // Longitudes come back in a range that starts at -180: 190 less 360 gives -170, and -540 plus
    // 360 gives -180. Latitudes don't wrap; past the edge they are held at kMaxLatitude, so a pole
    // does not come back as itself.
    const Case cases[] = {
        {"origin", {0, 0}, {0, 0}},
        {"Abidjan", {5.336, -4.0267}, {5.336, -4.0267}},
        {"south-east", {-33.86, 151.21}, {-33.86, 151.21}},
        {"just west of the antimeridian", {10, 179.999}, {10, 179.999}},
        {"just east of the antimeridian", {10, -179.999}, {10, -179.999}},
        {"the world's north edge",
         {WebMercator::kMaxLatitude, 20},
         {WebMercator::kMaxLatitude, 20}},
        {"north pole clamps", {90, 20}, {WebMercator::kMaxLatitude, 20}},
        {"south pole clamps", {-90, 20}, {-WebMercator::kMaxLatitude, 20}},
        {"longitude past 180 wraps", {0, 190}, {0, -170}},
        {"longitude past -180 wraps", {0, -540}, {0, 180 - 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoPoint back = WebMercator::unproject(WebMercator::project(c.point));
        EXPECT_NEAR(back.latitude, c.back.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.back.longitude, 1e-9);
    }
    // y grows southwards: the north edge is 0 and the south edge 256, so the equator at longitude
    // 0 lies at 128, 128.
    EXPECT_NEAR(WebMercator::project({90, 0}).y(), 0.0, kTolerance);
    EXPECT_NEAR(WebMercator::project({-90, 0}).y(), 256.0, kTolerance);
    EXPECT_NEAR(WebMercator::project({0, -180}).x(), 0.0, kTolerance);
    expectClose(WebMercator::project({0, 0}), QPointF(128, 128), kTolerance);
}

TEST(WebMercator, TileArithmeticAtThePolesAndTheAntimeridian) {
    struct Case {
        const char* name;
        GeoPoint point;
        int z;
        MapTileKey tile;
    };
    // Tiles read level, column, row. Level 2 has four columns: 179.9 falls at 3.999 and gives
    // column 3, while 180 reaches 4 and wraps to 0. Rows are held in instead: the south pole lies
    // on the bottom edge, which would be row 8 of rows 0 to 7, and has to give 7.
    const Case cases[] = {
        {"zoom 0 holds everything", {45, 100}, 0, {0, 0, 0}},
        {"north pole is the first row", {90, 0}, 3, {3, 4, 0}},
        {"south pole is the last row", {-90, 0}, 3, {3, 4, 7}},
        {"longitude 180 is the first column again", {0, 180}, 2, {2, 0, 2}},
        {"just west of 180 is the last column", {0, 179.9}, 2, {2, 3, 2}},
        {"-180 is the first column", {0, -180}, 2, {2, 0, 2}},
        {"Abidjan at 13", {5.336, -4.0267}, 13, {13, 4004, 3974}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WebMercator::tileAt(c.point, c.z), c.tile);
    }
    // Level 3 has columns 0 to 7, so -1 is the last one and 8 the first.
    EXPECT_EQ(WebMercator::wrapColumn(-1, 3), 7);
    EXPECT_EQ(WebMercator::wrapColumn(8, 3), 0);
    // A parent halves column and row, rounding down: 13 and 22 give 6 and 11 one level up. The
    // single tile of level 0 is its own parent, so a walk upwards has to stop at level 0 by
    // itself.
    EXPECT_EQ((MapTileKey{5, 13, 22}.parent()), (MapTileKey{4, 6, 11}));
    EXPECT_EQ((MapTileKey{0, 0, 0}.parent()), (MapTileKey{0, 0, 0}));
}

TEST(WebMercator, TilesOfAViewAcrossTheAntimeridianSkipRowsOutsideTheWorld) {
    // Level 2 is 1024 pixels wide: a view from x = -100 to 156 and y = -50 to 200.
    const QList<MapTileKey> tiles = WebMercator::tilesIn(QRectF(-100, -50, 256, 250), 2);
    // Tiles are 256 pixels wide, so x reaches columns -1 and 0. The column stays -1 and is not
    // wrapped to 3, which keeps its place to the left of column 0. Row -1, above the world, is
    // skipped.
    const QList<MapTileKey> expected{{2, -1, 0}, {2, 0, 0}};
    EXPECT_EQ(tiles, expected);
    // x from 300 to 500 lies inside column 1. y from 900 to 1300 starts in row 3 and runs past the
    // bottom at 1024, so the rows below are left out.
    const QList<MapTileKey> bottom = WebMercator::tilesIn(QRectF(300, 900, 200, 400), 2);
    EXPECT_EQ(bottom, (QList<MapTileKey>{{2, 1, 3}}));
}

TEST(GeoBox, CentreIsTheGreatCircleMidpointOfItsCorners) {
    struct Case {
        const char* name;
        GeoBox box;
        GeoPoint centre;
    };
    // A box reads south, west, north, east, and a west greater than its east means that it crosses
    // the antimeridian. The northern box shows why a plain average won't do: that would give 50,
    // 20.
    const Case cases[] = {
        {"on the equator", {-10, -20, 10, 20}, {0, 0}},
        {"a northern box leans poleward", {40, 0, 60, 40}, {51.6631, 15.6263}},
        {"across the antimeridian", {-10, 170, 10, -170}, {0, 180}},
        {"a single point", {5, 5, 5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GeoPoint centre = c.box.center();
        EXPECT_NEAR(centre.latitude, c.centre.latitude, 1e-3);
        // 180 and -180 are the same meridian, so the sign is left out of this comparison.
        EXPECT_NEAR(std::abs(centre.longitude), std::abs(c.centre.longitude), 1e-3);
        EXPECT_LE(centre.longitude, 180.0);
        EXPECT_GE(centre.longitude, -180.0);
    }
    // No points make no box, rather than an empty one at 0, 0.
    EXPECT_FALSE(GeoBox::around({}).has_value());
    EXPECT_EQ(GeoBox::around({{1, 2}, {-3, 4}, {0, -5}}), (GeoBox{-3, -5, 1, 4}));
    // From 170 eastwards to -170 is 20 degrees wide, so 179 and -175 are inside and 0 is not.
    EXPECT_TRUE((GeoBox{-10, 170, 10, -170}).contains({0, 179}));
    EXPECT_TRUE((GeoBox{-10, 170, 10, -170}).contains({0, -175}));
    EXPECT_FALSE((GeoBox{-10, 170, 10, -170}).contains({0, 0}));
}

TEST(MapCamera, ScreenAndGeographicPositionsRoundTrip) {
    const MapCamera camera({7.54, -5.55}, 6.5, QSizeF(560, 440));
    // The camera's centre is drawn at half the view: 280 of 560 and 220 of 440.
    expectClose(camera.toScreen({7.54, -5.55}), QPointF(280, 220), 1e-6);
    for (const QPointF screen : {QPointF(0, 0), QPointF(559, 10), QPointF(17.5, 439)}) {
        const QPointF back = camera.toScreen(camera.toGeo(screen));
        EXPECT_NEAR(back.x(), screen.x(), 1e-6);
        EXPECT_NEAR(back.y(), screen.y(), 1e-6);
    }
    // Across the antimeridian the nearest copy of a point is drawn.
    const MapCamera dateLine({0, 179.5}, 8, QSizeF(400, 400));
    // At zoom 8 the world is 65536 pixels wide, about 182 per degree. The point is one degree east
    // across the line, so it lands near 382, not almost a whole world to the left.
    const QPointF east = dateLine.toScreen({0, -179.5});
    EXPECT_GT(east.x(), 200.0);
    EXPECT_LT(east.x(), 400.0);
}

TEST(MapCamera, ZoomAroundKeepsThePointUnderThePointer) {
    MapCamera camera({7.54, -5.55}, 6.5, QSizeF(800, 600));
    const QPointF pointer(650, 120);
    const GeoPoint before = camera.toGeo(pointer);
    // The zooms follow one another on the same camera and are compared with the first position, so
    // small errors would add up.
    for (double zoom : {7.25, 13.0, 3.0, 25.0, -4.0}) {
        SCOPED_TRACE(zoom);
        camera.zoomAround(pointer, zoom);
        const GeoPoint after = camera.toGeo(pointer);
        EXPECT_NEAR(after.latitude, before.latitude, 1e-7);
        EXPECT_NEAR(after.longitude, before.longitude, 1e-7);
    }
    EXPECT_EQ(camera.zoom(), MapCamera::kMinZoom);  // -4 clamps
}

TEST(MapCamera, FitPutsTheBoxInsideThePaddedViewAndCentresIt) {
    struct Case {
        const char* name;
        GeoBox box;
        QSizeF viewport;
    };
    const Case cases[] = {
        {"a wide country", {4.35, -8.6, 10.74, -2.49}, {800, 600}},
        {"a tall box in a wide view", {-20, 10, 30, 12}, {1280, 720}},
        {"across the antimeridian", {-20, 175, -10, -178}, {600, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapCamera camera({0, 0}, 3, c.viewport);
        camera.fit(c.box, 48);
        const QPointF sw = camera.toScreen(c.box.southWest());
        const QPointF ne = camera.toScreen(c.box.northEast());
        const double width = ne.x() - sw.x();
        // Screen y grows downwards, so the south-west corner has the larger y.
        const double height = sw.y() - ne.y();
        // Fits, and touches the padded edge on the limiting axis.
        EXPECT_GE(sw.x(), 48 - 1e-6);
        EXPECT_LE(ne.x(), c.viewport.width() - 48 + 1e-6);
        EXPECT_GE(ne.y(), 48 - 1e-6);
        EXPECT_LE(sw.y(), c.viewport.height() - 48 + 1e-6);
        // The padding takes 48 from both sides, hence 96. One axis has to fill what is left;
        // without this a camera zoomed too far out would pass as well.
        EXPECT_TRUE(std::abs(width - (c.viewport.width() - 96)) < 1e-6 ||
                    std::abs(height - (c.viewport.height() - 96)) < 1e-6);
        // Centred in pixels between the projected corners, which is not the great-circle midpoint
        // that GeoBox::center gives.
        EXPECT_NEAR((sw.x() + ne.x()) / 2, c.viewport.width() / 2, 1e-6);
        EXPECT_NEAR((sw.y() + ne.y()) / 2, c.viewport.height() / 2, 1e-6);
    }
}

TEST(MapCamera, PanningStopsAtThePolesAndWrapsAroundTheWorld) {
    MapCamera camera({0, 170}, 3, QSizeF(400, 400));
    // The world is 2048 pixels wide here, so the drag is 512 pixels to the left, or 90 degrees:
    // 170 plus 90 is 260, which wraps to -100.
    camera.panBy({-2048 * 0.25, 0});  // a quarter of the world at zoom 3, eastwards
    EXPECT_NEAR(camera.center().longitude, -100.0, 1e-6);
    // Dragging down moves the centre north, and it stops at the edge of the projection however far
    // the drag goes.
    camera.panBy({0, 1e6});
    EXPECT_NEAR(camera.center().latitude, WebMercator::kMaxLatitude, 1e-6);
}

TEST(MapFling, ReleaseSpeedComesFromTheLastMomentsAndTheGlideSlowsToAStop) {
    MapFling fling;
    fling.addSample(0, {0, 0});
    fling.addSample(500, {10, 0});  // a slow start, outside the window at release
    fling.addSample(560, {40, 0});
    fling.addSample(600, {80, 0});
    const QPointF velocity = fling.releaseVelocity(600);
    // From the sample at 500 to the one at 600 the pointer moves from 10 to 80: 70 pixels in 0.1
    // s, or 700 a second. The whole path would give only about 133.
    EXPECT_NEAR(velocity.x(), 70 / 0.1, 1e-6);
    EXPECT_FALSE(MapFling().start({100, 0}));  // too slow to glide
    ASSERT_TRUE(fling.start(velocity));
    double travelled = 0;
    int steps = 0;
    // The step limit ends the loop even if the glide never stops, so a mistake there fails the
    // test and does not hang it.
    while (fling.isActive() && steps < 1000) {
        travelled += fling.step(33).x();
        ++steps;
    }
    EXPECT_FALSE(fling.isActive());
    // v·τ is the whole distance of an endless exponential glide; stopping early travels a bit less.
    EXPECT_NEAR(travelled, 700 * 0.325, 10.0);
    EXPECT_LT(steps, 100);
    // A held pointer (no motion in the window) does not glide.
    MapFling held;
    held.addSample(0, {0, 0});
    held.addSample(50, {100, 0});
    // The last motion was 350 ms before the release, so the speed it had no longer counts.
    EXPECT_EQ(held.releaseVelocity(400), QPointF());
}

}  // namespace

// Out-of-range values are refused here, not clamped or wrapped as the projection does, and the
// bounds themselves are still valid. NaN needs its own case: every ordering comparison with it is
// false, so a check for "too small or too large" would let it pass.
TEST(GeoPointWithin, APointOnlyForTwoCoordinatesInRange) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::optional<double> latitude;
        std::optional<double> longitude;
        std::optional<GeoPoint> expected;
    };
    const Case cases[] = {
        {"inside", 5.345317, -4.024429, GeoPoint{5.345317, -4.024429}},
        {"on the bounds", -90.0, 180.0, GeoPoint{-90.0, 180.0}},
        {"no latitude", std::nullopt, 3.0, std::nullopt},
        {"no longitude", 3.0, std::nullopt, std::nullopt},
        {"latitude past the pole", 90.5, 0.0, std::nullopt},
        {"longitude past the antimeridian", 0.0, -180.5, std::nullopt},
        {"not a number", nan, 0.0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geoPointWithin(c.latitude, c.longitude), c.expected) << c.name;
    }
}
