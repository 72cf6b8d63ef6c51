#pragma once

#include "features/structures/domain/dren_polygon.h"
#include "shared/components/map/map_polygon_layer.h"

#include <QList>

// The map shapes of the regional coverage, one per region in list order (a later region is drawn
// over an earlier one, so the shape at position i is the region at position i): each region in
// the series colour of its position, filled faintly and outlined. All rings of a region make one
// even-odd shape, so an enclave in a hole belongs to the region drawn there, not around it.
QList<MapPolygon> drenCoverageShapes(const QList<DrenPolygon>& coverage);
