/*
 * Tests polygon and marker layers on their own, with no widget around them. A test hands a list to
 * a layer's setter and then asks hitTest, whose answers are positions in that list. Polygons are
 * hit by geographic point, while markers also need a camera, because their pictures are sized in
 * pixels. Where painting matters, the layer draws through the same camera into a white image, and
 * either pixels or the returned count are checked.
 */
#include "shared/components/map/map_camera.h"
#include "shared/components/map/map_marker_layer.h"
#include "shared/components/map/map_polygon_layer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

QList<GeoPoint> square(double south, double west, double north, double east) {
    return {{south, west}, {south, east}, {north, east}, {north, west}};
}

// Fill and outline get the same colour, so a pixel check need not care which of the two it landed
// on. A ring inside another acts as a hole, and a ring apart from the others as a further island.
MapPolygon shape(QList<QList<GeoPoint>> rings, QColor colour = QColor(0, 0, 255)) {
    return MapPolygon{std::move(rings), colour, colour, 1.6};
}

QPixmap dot(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::red);
    return pixmap;
}

TEST(MapPolygonLayer, AHoleIsNeitherHitNorPaintedAndAnEnclaveInItIsItsOwnRegion) {
    MapPolygonLayer layer;
    layer.setPolygons({
        shape({square(0, 0, 10, 10), square(4, 4, 6, 6)}, QColor(0, 0, 255)),
        shape({square(20, 20, 30, 30)}),
    });
    EXPECT_EQ(layer.hitTest({2, 2}), (QList<int>{0}));
    EXPECT_TRUE(layer.hitTest({5, 5}).isEmpty());
    EXPECT_TRUE(layer.hitTest({15, 15}).isEmpty());  // between the two, inside no bounds

    MapPolygonLayer enclave;
    enclave.setPolygons({
        shape({square(0, 0, 10, 10), square(4, 4, 6, 6)}),
        shape({square(4, 4, 6, 6)}),
    });
    EXPECT_EQ(enclave.hitTest({5, 5}), (QList<int>{1}));
    EXPECT_EQ(enclave.hitTest({1, 1}), (QList<int>{0}));

    // Painted: the ring's band is filled, the hole shows what lies under it.
    const MapCamera camera({5, 5}, 5.5, QSizeF(200, 200));
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer.paint(painter, camera);
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    const QPoint inHole = camera.toScreen({5, 5}).toPoint();
    const QPoint inBand = camera.toScreen({2, 2}).toPoint();
    EXPECT_EQ(image.pixelColor(inHole), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(inBand), QColor(0, 0, 255));
}

TEST(MapPolygonLayer, HitsListTheShapeDrawnLastFirstAndAMultiPartShapeHitsInEveryPart) {
    MapPolygonLayer layer;
    layer.setPolygons({
        shape({square(0, 0, 10, 10)}), shape({square(5, 5, 15, 15)}),
        shape({square(-30, -30, -20, -20), square(30, 30, 40, 40)}),  // two islands
    });
    // Latitude 7, longitude 7 lies in both 0 to 10 and 5 to 15, so both indexes come back, the
    // later shape first.
    EXPECT_EQ(layer.hitTest({7, 7}), (QList<int>{1, 0}));
    EXPECT_EQ(layer.hitTest({-25, -25}), (QList<int>{2}));
    EXPECT_EQ(layer.hitTest({35, 35}), (QList<int>{2}));
    // This point is inside the box spanning both islands but in neither of them, so testing the
    // overall bounds alone would give a false hit.
    EXPECT_TRUE(layer.hitTest({0, 25}).isEmpty());
}

TEST(MapPolygonLayer, NeighboursSharingAnEdgeSplitItWithoutAGap) {
    MapPolygonLayer layer;
    layer.setPolygons({shape({square(0, 0, 10, 5)}), shape({square(0, 5, 10, 10)})});
    EXPECT_EQ(layer.hitTest({3, 4.999}), (QList<int>{0}));
    EXPECT_EQ(layer.hitTest({3, 5.001}), (QList<int>{1}));
    // On the shared edge itself a click still lands in a region, never in a seam between them.
    const QList<int> onEdge = layer.hitTest({3, 5});
    ASSERT_FALSE(onEdge.isEmpty());
    // Either neighbour may own the edge, or both may report it; only an empty answer is ruled out.
    EXPECT_TRUE(onEdge.front() == 1 || onEdge == QList<int>{0});
}

TEST(MapMarkerLayer, TopmostMarkerWinsAndMarkersWithoutPositionKeepTheirIndexUndrawn) {
    const MapCamera camera({0, 0}, 10, QSizeF(400, 300));
    MapMarkerLayer layer;
    layer.setMarkers({
        MapMarker{GeoPoint{0, 0}, dot(40), 0},
        MapMarker{std::nullopt, dot(40), 0},  // no coordinates: not at 0°, 0°
        MapMarker{GeoPoint{0, 0}, dot(40), 0}, MapMarker{GeoPoint{0, 0.05}, dot(40), 0},
        MapMarker{GeoPoint{50, 50}, dot(40), 0},  // far outside the view
    });
    EXPECT_EQ(layer.hitTest(camera.toScreen({0, 0}), camera), 2);
    EXPECT_EQ(layer.hitTest(camera.toScreen({0, 0.05}), camera), 3);
    // The dot is 40 pixels wide and centred on its point, so it reaches 20 pixels down and 25 is a
    // miss.
    EXPECT_EQ(layer.hitTest(camera.toScreen({0, 0}) + QPointF(0, 25), camera), std::nullopt);

    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Paint returns how many markers it drew: 0, 2 and 3 here, as 1 has no position and 4 is out
    // of view.
    EXPECT_EQ(layer.paint(painter, camera), 3);

    MapMarkerLayer lonely;
    lonely.setMarkers({MapMarker{std::nullopt, dot(40), 0}});
    EXPECT_EQ(lonely.hitTest(camera.toScreen({0, 0}), camera), std::nullopt);
    EXPECT_EQ(lonely.paint(painter, camera), 0);
}

}  // namespace
