/*
 * Pairs the result of reading the regional polygons with the shapes derived from them, so a failed
 * read leaves the shapes empty.
 */
#include "features/map/presentation/carte_coverage.h"

#include "features/structures/data/dren_coverage_reader.h"
#include "features/structures/presentation/dren_coverage_shapes.h"

CarteCoverage CarteCoverage::fromAsset() {
    return of(DrenCoverageReader::read());
}

CarteCoverage CarteCoverage::of(Result<QList<DrenPolygon>> regions) {
    CarteCoverage coverage;
    coverage.regions_ = std::move(regions);
    if (coverage.regions_) {
        coverage.shapes_ = drenCoverageShapes(*coverage.regions_);
    }
    return coverage;
}

const QList<DrenPolygon>& CarteCoverage::regions() const {
    // Gives the returned reference something that outlives the call when the read failed.
    static const QList<DrenPolygon> none;
    return regions_ ? *regions_ : none;
}
