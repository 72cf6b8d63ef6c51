#pragma once

#include "features/map/domain/carte_point.h"
#include "features/map/domain/carte_stats.h"

#include <QList>
#include <QString>

#include <optional>

// What the map shows: the points and figures of the last successful load (equipment, then
// interventions, then structures, each in the server's order), whether a load runs, the text of
// the last failed load and the point type shown ("tout" for all).
struct CarteState {
    QList<CartePoint> points;
    // Bumped whenever `points` is replaced, so states compare without walking the points.
    quint64 pointsRevision = 0;
    std::optional<CarteStats> stats;
    bool isLoading = false;
    std::optional<QString> error;
    QString filterType = QStringLiteral("tout");

    // `points` itself for "tout", else the points of that type in order.
    QList<CartePoint> filteredPoints() const {
        if (filterType == u"tout") {
            return points;
        }
        QList<CartePoint> kept;
        for (const CartePoint& p : points) {
            if (p.type == filterType) {
                kept.append(p);
            }
        }
        return kept;
    }

    bool operator==(const CarteState& other) const {
        return pointsRevision == other.pointsRevision && stats == other.stats &&
               isLoading == other.isLoading && error == other.error &&
               filterType == other.filterType;
    }
};
