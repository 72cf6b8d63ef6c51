#pragma once

#include "core/errors/result.h"
#include "features/structures/domain/dren_polygon.h"
#include "shared/components/map/map_polygon_layer.h"

#include <QList>

// The regional coverage the map draws, read once: the regions and their map shapes (shape i is
// region i), or the failure of the read (the map then says that the coverage is missing).
class CarteCoverage {
  public:
    static CarteCoverage fromAsset();
    static CarteCoverage of(Result<QList<DrenPolygon>> regions);

    bool failed() const { return !regions_.has_value(); }
    // Empty when the read failed.
    const QList<DrenPolygon>& regions() const;
    const QList<MapPolygon>& shapes() const { return shapes_; }

  private:
    Result<QList<DrenPolygon>> regions_ = QList<DrenPolygon>{};
    QList<MapPolygon> shapes_;
};
