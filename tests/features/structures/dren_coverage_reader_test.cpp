/*
 * Builds small GeoJSON texts in memory and checks how DrenCoverageReader::parse turns them into
 * DrenPolygon values or refuses them. Two helpers wrap coordinates into a feature and features
 * into a collection, so a test spells out just the part it varies. Later tests follow the data
 * onward: equality and hashing of regions, the coverage that read() returns, and the shapes
 * drenCoverageShapes makes of it, which MapPolygonLayer then hit-tests. GeoJSON positions put
 * longitude first while GeoPoint and GeoBox put latitude first, so expected values look swapped
 * against the input.
 */
#include "features/structures/data/dren_coverage_reader.h"
#include "features/structures/presentation/dren_coverage_shapes.h"
#include "shared/components/map/map_polygon_layer.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

namespace {

// Adds no separators: a caller with several features puts the commas between them itself.
QByteArray collection(const QByteArray& features) {
    return R"({"type":"FeatureCollection","features":[)" + features + "]}";
}

// The arguments are pasted in as raw JSON, so a test can pass a broken shape such as "[]". A
// MultiPolygon needs one more level of brackets than the default type.
QByteArray polygonFeature(const QByteArray& properties, const QByteArray& coordinates,
                          const QByteArray& type = "Polygon") {
    return R"({"type":"Feature","properties":)" + properties + R"(,"geometry":{"type":")" + type +
           R"(","coordinates":)" + coordinates + "}}";
}

// One closed ring of five positions, spanning longitudes -4 to -3 and latitudes 5 to 6.
const QByteArray kSquare = "[[[-4,5],[-3,5],[-3,6],[-4,6],[-4,5]]]";

TEST(DrenCoverageReader, ReadsRegionsInFileOrderWithTheirRingsBoundsAndCentre) {
    // Four features go in and three regions come out: the point between the polygons is skipped
    // without refusing the file.
    const QByteArray text = collection(
        polygonFeature(R"({"region_code":" ABJ ","libelle":" Abidjan ","chef_lieu":"Abidjan"})",
                       kSquare) +
        "," +
        R"({"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[1,2]}})" +
        "," +
        polygonFeature(R"({"region_code":5,"libelle":"Cinq","chef_lieu":null})",
                       // Two polygons, the first with a hole: three rings.
                       "[[[[0,0],[10,0],[10,10],[0,10],[0,0]],[[4,4],[6,4],[6,6],[4,6],[4,4]]],"
                       "[[[20,20],[21,20],[21,21]]]]",
                       "MultiPolygon") +
        "," + polygonFeature(R"({"region_code":"BKE","libelle":"Bouaké"})", kSquare));
    const Result<QList<DrenPolygon>> read = DrenCoverageReader::parse(text);
    ASSERT_TRUE(read) << read.error().message().toStdString();
    ASSERT_EQ(read->size(), 3);
    const DrenPolygon& abidjan = read->at(0);
    EXPECT_EQ(abidjan.regionCode, "ABJ");
    EXPECT_EQ(abidjan.libelle, "Abidjan");
    EXPECT_EQ(abidjan.chefLieu, QString("Abidjan"));
    ASSERT_EQ(abidjan.rings.size(), 1);
    EXPECT_EQ(abidjan.rings[0].size(), 4);  // the closing point is dropped
    // The second position is [-3,5], hence latitude 5 and longitude -3.
    EXPECT_EQ(abidjan.rings[0][1], (GeoPoint{5, -3}));
    // A box is lowest latitude, lowest longitude, highest latitude, highest longitude.
    EXPECT_EQ(abidjan.bounds, (GeoBox{5, -4, 6, -3}));
    EXPECT_NEAR(abidjan.center().latitude, 5.5, 1e-3);
    EXPECT_NEAR(abidjan.center().longitude, -3.5, 1e-3);
    EXPECT_EQ(abidjan.toString(), "DrenPolygon(ABJ, Abidjan)");

    const DrenPolygon& five = read->at(1);
    // The code was the JSON number 5; it is accepted and becomes text.
    EXPECT_EQ(five.regionCode, "5");
    EXPECT_EQ(five.chefLieu, std::nullopt);
    ASSERT_EQ(five.rings.size(), 3);     // outer, hole, outer
    EXPECT_EQ(five.rings[2].size(), 3);  // an open ring keeps every point
    // The box covers both polygons of the feature: 0 comes from the first, 21 from the second.
    EXPECT_EQ(five.bounds, (GeoBox{0, 0, 21, 21}));
    EXPECT_EQ(read->at(2).libelle, "Bouaké");
    EXPECT_EQ(read->at(2).chefLieu, std::nullopt);
}

TEST(DrenCoverageReader, SkipsShortPositionsIgnoresAltitudeAndDropsShortRings) {
    // Of the five positions in the first ring, [-9] has no latitude and is skipped, and the last
    // repeats the first and is dropped, which leaves three points. The second ring has two
    // distinct points once its closing one goes, too few to keep.
    const Result<QList<DrenPolygon>> read = DrenCoverageReader::parse(collection(polygonFeature(
        R"({"region_code":"ABJ","libelle":"Abidjan"})",
        "[[[-4,5],[-9],[-3,5,120],[-3,6],[-4,5]], [[1,1],[2,2],[1,1]], \"not a ring\"]")));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->front().rings.size(), 1);
    EXPECT_EQ(read->front().rings[0], (QList<GeoPoint>{{5, -4}, {5, -3}, {6, -3}}));
}

TEST(DrenCoverageReader, RefusesTheWholeFileForOneFault) {
    struct Case {
        const char* name;
        QByteArray text;
        QString message;  // empty: any message
    };
    // The code is put in after trimming, so a missing code and one made of three spaces both give
    // empty quotes.
    const QString invalid =
        QStringLiteral("Feature GeoJSON invalide pour la DREN (region_code=\"%1\")");
    // A short ring is dropped quietly while another ring remains, but a feature left with no ring
    // refuses everything, even after a good feature: no partial list is returned.
    const Case cases[] = {
        {"not JSON", "{\"features\": [", {}},
        {"a list", "[]", "GeoJSON attendu : FeatureCollection"},
        {"no features", R"({"type":"FeatureCollection"})", "GeoJSON attendu : FeatureCollection"},
        {"points and lines only",
         collection(
             R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1,2]}},)"
             R"({"type":"Feature","geometry":{"type":"LineString","coordinates":[[1,2],[3,4]]}})"),
         "Aucune feature Polygon dans le GeoJSON"},
        {"no region code", collection(polygonFeature(R"({"libelle":"X"})", kSquare)),
         invalid.arg(QString())},
        {"a blank region code", collection(polygonFeature(R"({"region_code":"   "})", kSquare)),
         invalid.arg(QString())},
        {"rings of fewer than three points",
         collection(polygonFeature(R"({"region_code":"ABJ"})", "[[[1,1],[2,2],[1,1]]]")),
         invalid.arg("ABJ")},
        {"one bad feature among good ones",
         collection(polygonFeature(R"({"region_code":"ABJ"})", kSquare) + "," +
                    polygonFeature(R"({"region_code":"BKE"})", "[]")),
         invalid.arg("BKE")},
        {"a chief town that is not text",
         collection(polygonFeature(R"({"region_code":"ABJ","chef_lieu":7})", kSquare)),
         {}},
        {"a coordinate that is not a number",
         collection(polygonFeature(R"({"region_code":"ABJ"})", R"([[["-4",5],[-3,5],[-3,6]]])")),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QList<DrenPolygon>> read = DrenCoverageReader::parse(c.text);
        ASSERT_FALSE(read);
        EXPECT_FALSE(read.error().message().isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(read.error().message(), c.message);
        }
    }
}

TEST(DrenPolygon, RegionsAreEqualByCodeAndNameWhateverTheirShapes) {
    // The rings, boxes and chief towns of a and b differ, so equality can rest on none of them.
    // The last region borrows the shape of a and differs from it by name.
    DrenPolygon a{"ABJ", "Abidjan", QString("Abidjan"), {{{0, 0}, {0, 1}, {1, 1}}}, {0, 0, 1, 1}};
    DrenPolygon b{"ABJ", "Abidjan", std::nullopt, {{{5, 5}, {5, 6}, {6, 6}}}, {5, 5, 6, 6}};
    DrenPolygon c{"ABJ", "Abidjan Sud", std::nullopt, a.rings, a.bounds};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    EXPECT_EQ((QSet<DrenPolygon>{a, b, c}).size(), 2);
}

TEST(DrenCoverageReader, TheShippedCoverageHasOneRegionPerSeededDirectorate) {
    const Result<QList<DrenPolygon>> read = DrenCoverageReader::read();
    ASSERT_TRUE(read) << read.error().message().toStdString();
    QStringList codes;
    for (const DrenPolygon& region : *read) {
        codes.append(region.regionCode);
        // A code that trimming or upper-casing would change fails here.
        EXPECT_EQ(region.regionCode, region.regionCode.trimmed().toUpper());
        EXPECT_TRUE(region.chefLieu.has_value());
    }
    EXPECT_EQ(codes, (QStringList{"ABJ", "BKE"}));
    // Each chief town lies inside its own region on the map, and in no other.
    MapPolygonLayer layer;
    // hitTest answers positions in the list given here, so 0 is ABJ and 1 is BKE, by the order
    // checked above.
    layer.setPolygons(drenCoverageShapes(*read));
    EXPECT_EQ(layer.hitTest({5.3364, -4.0267}), QList<int>{0});
    EXPECT_EQ(layer.hitTest({7.6899, -5.0318}), QList<int>{1});
    EXPECT_TRUE(layer.hitTest({14.7, -17.4}).isEmpty());  // Dakar
}

TEST(DrenCoverageShapes, AHoleOfARegionIsNotThatRegionAndAnEnclaveThereIsItsOwn) {
    // The hole runs from 4 to 6 and the enclave from 4.5 to 5.5, which leaves a margin half a
    // degree wide that belongs to neither region. The rings are left open, as the reader allows.
    const Result<QList<DrenPolygon>> read = DrenCoverageReader::parse(
        collection(polygonFeature(R"({"region_code":"OUT","libelle":"Autour"})",
                                  "[[[0,0],[10,0],[10,10],[0,10]],[[4,4],[6,4],[6,6],[4,6]]]") +
                   "," +
                   polygonFeature(R"({"region_code":"IN","libelle":"Enclave"})",
                                  "[[[4.5,4.5],[5.5,4.5],[5.5,5.5],[4.5,5.5]]]")));
    ASSERT_TRUE(read);
    const QList<MapPolygon> shapes = drenCoverageShapes(*read);
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_EQ(shapes[0].fill.alpha(), 38);
    EXPECT_EQ(shapes[0].stroke.alpha(), 200);
    // rgb() leaves the alpha out, so the regions must differ in the colour itself.
    EXPECT_NE(shapes[0].fill.rgb(), shapes[1].fill.rgb());
    MapPolygonLayer layer;
    layer.setPolygons(shapes);
    EXPECT_EQ(layer.hitTest({5, 5}), QList<int>{1});   // the enclave
    EXPECT_TRUE(layer.hitTest({4.2, 4.2}).isEmpty());  // the hole around it
    EXPECT_EQ(layer.hitTest({1, 1}), QList<int>{0});
}

}  // namespace
