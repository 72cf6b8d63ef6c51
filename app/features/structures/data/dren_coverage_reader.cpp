/*
 * Turns a GeoJSON coverage into DrenPolygon values, going from file to document, feature, geometry
 * and rings. read loads the bytes, parse picks out the polygon features, and fromFeature builds
 * each one with the help of ringsOf. Stray elements, such as a ring that is not an array or a
 * position that is too short, are skipped, while a wrongly typed value or a feature left without a
 * code or a ring stops everything with a Failure. A successful parse therefore holds at least one
 * polygon, and each has a region code, rings and bounds.
 */
#include "features/structures/data/dren_coverage_reader.h"

#include "core/json/json_document.h"
#include "core/json/json_value.h"

#include <QFile>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initGeoResources() {
    // The macro refers to the resource by name, which keeps a linker from dropping it when it is
    // built into a static library. Without that, the ":/geo/" path could fail to open.
    Q_INIT_RESOURCE(geo);
}

namespace {

// Both helpers report a validation failure and differ only in the code: this one is for content
// without the expected structure, typeError for a value of the wrong JSON kind.
Failure formatError(const QString& message) {
    return Failure(FailureKind::validation, FailureCode::validation, message);
}

Failure typeError(const QString& message) {
    return Failure(FailureKind::validation, FailureCode::unknown, message);
}

// The candidate rings of a geometry: a MultiPolygon's polygons' rings one after another, or a
// Polygon's rings (outline, then holes).
QList<JsonValue> candidateRings(const JsonValue& geometry) {
    const JsonValue coordinates = geometry["coordinates"];
    QList<JsonValue> rings;
    // An empty list is not an error yet: fromFeature refuses a feature that ends up without rings.
    if (!coordinates.isArray()) {
        return rings;
    }
    // A MultiPolygon nests one level deeper, so its polygons are flattened into a single list and
    // the rings no longer tell which polygon they came from. Any other type is read as a Polygon;
    // parse lets only these two through, but fromFeature can also be called directly.
    if (geometry["type"].string() == QStringLiteral("MultiPolygon")) {
        for (const JsonValue& polygon : coordinates) {
            if (polygon.isArray()) {
                for (const JsonValue& ring : polygon) {
                    rings.append(ring);
                }
            }
        }
    } else {
        for (const JsonValue& ring : coordinates) {
            rings.append(ring);
        }
    }
    return rings;
}

Result<QList<QList<GeoPoint>>> ringsOf(const JsonValue& geometry) {
    QList<QList<GeoPoint>> rings;
    for (const JsonValue& ring : candidateRings(geometry)) {
        if (!ring.isArray()) {
            continue;
        }
        QList<GeoPoint> points;
        for (const JsonValue& position : ring) {
            // A position may carry more than two numbers, such as an altitude; only the first two
            // are read.
            if (!position.isArray() || position.size() < 2) {
                continue;
            }
            const JsonValue longitude = position.at(0);
            const JsonValue latitude = position.at(1);
            if (!longitude.isNumber() || !latitude.isNumber()) {
                return fail(typeError(QStringLiteral("Coordonnée non numérique dans le GeoJSON")));
            }
            // The order is swapped here: GeoJSON puts longitude first, GeoPoint takes latitude
            // first. [-4.02, 5.35] becomes {5.35, -4.02}.
            points.append({*latitude.number(), *longitude.number()});
        }
        // GeoJSON repeats the first point to close a ring. A, B, C, A is stored as A, B, C, so
        // code using the rings must join the last point to the first itself. The size test keeps a
        // lone point from being compared with itself and removed, and front() from being called on
        // an empty list.
        if (points.size() > 1 && points.front() == points.back()) {
            points.removeLast();
        }
        // Counted after the closing point is gone: A, B, A leaves two points, encloses nothing and
        // is dropped without an error.
        if (points.size() >= 3) {
            rings.append(points);
        }
    }
    return rings;
}

}  // namespace

QString DrenCoverageReader::assetPath() {
    return QStringLiteral(":/geo/dren_couverture_zq.geojson");
}

Result<DrenPolygon> DrenCoverageReader::fromFeature(const JsonValue& feature) {
    const JsonValue properties = feature["properties"];
    const JsonValue geometry = feature["geometry"];
    DrenPolygon polygon;
    // Read only from objects: anything else counts as an empty object.
    if (properties.isObject()) {
        polygon.regionCode = properties["region_code"].text().trimmed();
        polygon.libelle = properties["libelle"].text().trimmed();
        const JsonValue chefLieu = properties["chef_lieu"];
        // Text is kept as written, untrimmed unlike the two fields above. An absent value leaves
        // the field unset, and any other kind refuses the feature.
        if (chefLieu.isText()) {
            polygon.chefLieu = chefLieu.string();
        } else if (!chefLieu.isAbsent()) {
            return fail(typeError(QStringLiteral("chef_lieu doit être un texte")));
        }
    }
    if (geometry.isObject()) {
        Result<QList<QList<GeoPoint>>> rings = ringsOf(geometry);
        if (!rings) {
            return fail(rings.error());
        }
        polygon.rings = std::move(*rings);
    }
    // A missing label is tolerated, a missing code or outline is not. This also catches properties
    // or a geometry that were not objects, since both leave their fields empty.
    if (polygon.regionCode.isEmpty() || polygon.rings.isEmpty()) {
        return fail(
            formatError(QStringLiteral("Feature GeoJSON invalide pour la DREN (region_code=\"%1\")")
                            .arg(polygon.regionCode)));
    }
    QList<GeoPoint> all;
    for (const QList<GeoPoint>& ring : std::as_const(polygon.rings)) {
        all.append(ring);
    }
    // The dereference relies on the check above: there is at least one ring, and each kept ring
    // has three points or more, so `all` is not empty.
    polygon.bounds = *GeoBox::around(all);
    return polygon;
}

Result<QList<DrenPolygon>> DrenCoverageReader::parse(const QByteArray& geoJson) {
    const JsonDocument document = JsonDocument::parse(geoJson);
    if (!document.isValid()) {
        return fail(formatError(document.errorText()));
    }
    const JsonValue root = document.root();
    const JsonValue features = root["features"];
    if (!root.isObject() || !features.isArray()) {
        return fail(formatError(QStringLiteral("GeoJSON attendu : FeatureCollection")));
    }
    QList<DrenPolygon> polygons;
    for (const JsonValue& feature : features) {
        if (!feature.isObject()) {
            continue;
        }
        const JsonValue geometry = feature["geometry"];
        const std::optional<QString> type =
            geometry.isObject() ? geometry["type"].string() : std::nullopt;
        // A geometry that is not an object leaves the type at nullopt, which equals neither
        // string, so the feature is skipped and not reported.
        if (type != QStringLiteral("Polygon") && type != QStringLiteral("MultiPolygon")) {
            continue;
        }
        // One faulty polygon gives up the whole list, including those already read, so a caller
        // does not draw a map with a region silently missing.
        Result<DrenPolygon> polygon = fromFeature(feature);
        if (!polygon) {
            return fail(polygon.error());
        }
        polygons.append(std::move(*polygon));
    }
    // A collection holding only points or lines is a failure, not an empty success.
    if (polygons.isEmpty()) {
        return fail(formatError(QStringLiteral("Aucune feature Polygon dans le GeoJSON")));
    }
    return polygons;
}

Result<QList<DrenPolygon>> DrenCoverageReader::read(const QString& path) {
    // Has to come before the file is opened, as the default path lies inside that resource.
    initGeoResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fail(formatError(QStringLiteral("Couverture régionale introuvable")));
    }
    return parse(file.readAll());
}
