/*
 * Turns a map point into its look. kindOf sorts the point into a kind, from which colour and icon
 * each pick a tone's colour and a glyph; marker joins the two, painting the glyph in white over a
 * disc of the colour. Nothing is kept between calls, so a marker is painted afresh each time.
 */
#include "features/map/presentation/carte_point_style.h"

#include "core/theme/tone_colours.h"
#include "features/map/domain/carte_point_types.h"
#include "shared/components/map/map_glyphs.h"
#include "shared/shell/shell_icons.h"

#include <QPainter>
#include <QRadialGradient>

// A type text the table does not know gives `other`; isDren is asked only once the type is known
// to be a structure.
CartePointStyle::Kind CartePointStyle::kindOf(const CartePoint& point) {
    const std::optional<CartePointType> type = cartePointTypes.find(point.type);
    if (!type) {
        return Kind::other;
    }
    switch (*type) {
        case CartePointType::structure:
            return point.isDren() ? Kind::dren : Kind::structure;
        case CartePointType::equipement:
            return Kind::equipement;
        case CartePointType::intervention:
            return Kind::intervention;
    }
    return Kind::other;
}

QColor CartePointStyle::colour(Kind kind) {
    switch (kind) {
        case Kind::dren:
            return ToneColours::of(carteStructureTypes.tone(CarteStructureType::dren));
        case Kind::equipement:
            return ToneColours::of(cartePointTypes.tone(CartePointType::equipement));
        case Kind::intervention:
            return ToneColours::of(cartePointTypes.tone(CartePointType::intervention));
        case Kind::structure:
            return ToneColours::of(cartePointTypes.tone(CartePointType::structure));
        case Kind::other:
            break;
    }
    return ToneColours::of(Tone::neutral);
}

QIcon CartePointStyle::icon(Kind kind, const QColor& colour) {
    switch (kind) {
        case Kind::dren:
            return ShellIcons::icon(ShellGlyph::accountBalance, colour);
        case Kind::equipement:
            return ShellIcons::icon(ShellGlyph::devices, colour);
        case Kind::intervention:
            return ShellIcons::icon(ShellGlyph::engineering, colour);
        case Kind::structure:
            return ShellIcons::icon(ShellGlyph::store, colour);
        case Kind::other:
            break;
    }
    return MapGlyphs::icon(MapGlyph::locationPin, colour);
}

QPixmap CartePointStyle::marker(Kind kind, bool selected, qreal devicePixelRatio) {
    const int disc = selected ? kSelectedMarker : kMarker;
    const int blur = selected ? 12 : 8;
    // Leaves the blur and 2 more pixels on each side: 40 + 2 * 8 + 4 = 60, or 48 + 2 * 12 + 4 = 76
    // when selected. The extra 2 let the lowered shadow just fit: its bottom is at 30 + 2 + 28 =
    // 60.
    const int side = disc + 2 * blur + 4;
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    // The pixmap holds device pixels while the painting below counts logical ones; at ratio 2, 120
    // pixels stand for 60.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = colour(kind);
    const QPointF centre(side / 2.0, side / 2.0);
    // The shadow: the colour fading out around the disc, 2 pixels lower.
    QColor shade = fill;
    shade.setAlpha(selected ? 140 : 100);
    const double outer = disc / 2.0 + blur;
    QRadialGradient gradient(centre + QPointF(0, 2), outer);
    // Full shade up to 80% of the disc's radius, then fading to nothing at the rim: 20 / 28 * 0.8
    // is about 0.57.
    gradient.setColorAt(disc / 2.0 / outer * 0.8, shade);
    gradient.setColorAt(1.0, QColor(shade.red(), shade.green(), shade.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(centre + QPointF(0, 2), outer, outer);
    p.setBrush(fill);
    if (selected) {
        p.setPen(QPen(Qt::white, 2.5));
    }
    // A pen straddles its path, so half of its 2.5 pixels is taken off: radius 24 - 1.25 = 22.75
    // keeps the ring's outer edge at 24.
    const double radius = disc / 2.0 - (selected ? 1.25 : 0.0);
    p.drawEllipse(centre, radius, radius);
    const int glyph = selected ? 22 : 20;
    icon(kind, Qt::white)
        .paint(&p,
               QRect(int(centre.x() - glyph / 2.0), int(centre.y() - glyph / 2.0), glyph, glyph));
    return pixmap;
}
