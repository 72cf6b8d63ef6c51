#pragma once

#include "shared/components/map/geo_box.h"
#include "shared/components/map/geo_point.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// The territory of one regional directorate, as the coverage asset draws it.
struct DrenPolygon {
    // The region's code, trimmed; never empty. The asset writes it as the server's region list does
    // once trimmed and upper-cased.
    QString regionCode;
    QString libelle;
    std::optional<QString> chefLieu;
    // Every ring of the geometry in file order (outer outlines and holes alike), each of at least
    // 3 points without a repeated closing point. Drawn and hit together by the even-odd rule, a
    // hole stays a hole.
    QList<QList<GeoPoint>> rings;
    GeoBox bounds;

    // The great-circle midpoint of the bounds' corners.
    GeoPoint center() const { return bounds.center(); }

    // Two regions are the same region when code and name agree, whatever their shapes.
    bool operator==(const DrenPolygon& other) const {
        return regionCode == other.regionCode && libelle == other.libelle;
    }
    // "DrenPolygon(ABJ, Abidjan)"
    QString toString() const {
        return QStringLiteral("DrenPolygon(%1, %2)").arg(regionCode, libelle);
    }
};

inline size_t qHash(const DrenPolygon& polygon, size_t seed = 0) {
    return qHashMulti(seed, polygon.regionCode, polygon.libelle);
}
