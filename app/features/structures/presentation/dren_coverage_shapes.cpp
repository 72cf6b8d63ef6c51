/*
 * Turns each region into one map polygon, at the same position in the list.
 */
#include "features/structures/presentation/dren_coverage_shapes.h"

#include "core/theme/app_colors.h"

QList<MapPolygon> drenCoverageShapes(const QList<DrenPolygon>& coverage) {
    QList<MapPolygon> shapes;
    shapes.reserve(coverage.size());
    for (qsizetype i = 0; i < coverage.size(); ++i) {
        QColor fill = AppColors::chartColor(int(i));
        // Copied before the alphas are set, so both keep one hue: fill at 38 of 255 (about 15%),
        // outline at 200 (about 78%).
        QColor stroke = fill;
        fill.setAlpha(38);
        stroke.setAlpha(200);
        shapes.append(MapPolygon{coverage[i].rings, fill, stroke, 1.6});
    }
    return shapes;
}
