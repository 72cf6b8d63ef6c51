#pragma once

#include "features/map/domain/carte_point.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

// How a point looks on the map: its colour and its glyph, by kind (a regional directorate violet
// with a columned building, equipment blue, interventions red, other structures green, anything
// else a grey pin), and its marker pictures.
class CartePointStyle {
  public:
    enum class Kind { dren, equipement, intervention, structure, other };

    static Kind kindOf(const CartePoint& point);
    static QColor colour(Kind kind);
    static QIcon icon(Kind kind, const QColor& colour);
    // The marker: a disc of the kind's colour holding its glyph in white, 40 pixels across (48
    // and ringed in white when selected) over its soft shadow. The picture is larger than the
    // disc (room for the shadow); its centre is the disc's.
    static QPixmap marker(Kind kind, bool selected, qreal devicePixelRatio);
    static constexpr int kMarker = 40;
    static constexpr int kSelectedMarker = 48;
};
