#pragma once

#include "core/errors/result.h"
#include "features/structures/domain/dren_polygon.h"

#include <QByteArray>
#include <QList>
#include <QString>

class JsonValue;

// Reads the regional coverage: a GeoJSON FeatureCollection with one Polygon or MultiPolygon
// feature per regional directorate, its properties "region_code", "libelle" and "chef_lieu",
// positions as [longitude, latitude]. Any fault fails the whole read, with the reason as the
// failure's message (not shown to users: the map says only that the coverage is missing).
class DrenCoverageReader {
  public:
    // Where the application's own coverage lives (compiled in).
    static QString assetPath();

    // The features in file order; those that are not polygons are skipped.
    static Result<QList<DrenPolygon>> parse(const QByteArray& geoJson);
    // One feature.
    static Result<DrenPolygon> fromFeature(const JsonValue& feature);
    // The file at `path` (the asset by default).
    static Result<QList<DrenPolygon>> read(const QString& path = assetPath());
};
