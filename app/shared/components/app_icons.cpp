/*
 * Draws the glyphs from paths and recolours icons that come from callers. icon() gives
 * PaintedIconEngine the paint() function with a glyph and a colour or a scheme role; paint() sets
 * up the grid through glyph::paintOnGrid and has draw() put the shapes on it. tinted() and
 * paintTinted() go another way: they render any QIcon to a pixmap and replace its colour, keeping
 * its transparency.
 */
#include "shared/components/app_icons.h"

#include "shared/components/glyph_paths.h"
#include "shared/components/painted_icon_engine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

using glyph::circle;
using glyph::fill;
using glyph::polyline;
using glyph::stroke;

// Arrow head at the start of an arc, pointing along the clockwise tangent.
QPainterPath arcArrowHead(QPointF centre, double radius, double degrees) {
    const double a = qDegreesToRadians(degrees);
    // Angles run counter-clockwise from three o'clock, as in QPainterPath::arcTo, but y grows
    // downwards, hence the minus before the sine. For the refresh glyph, centre (12, 12), radius 7
    // and 60 degrees give about (15.5, 5.9).
    const QPointF at(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    const QPointF forward(std::sin(a), std::cos(a));
    // The tangent turned by a quarter. Both vectors have length 1, so the factors below are grid
    // units.
    const QPointF normal(-forward.y(), forward.x());
    const QPointF tip = at - forward * 1.0;
    // Each arm goes 3.2 units along the tangent and 3.2 across it, to opposite sides, so the two
    // meet at a right angle.
    return polyline({tip + forward * 3.2 + normal * 3.2, tip, tip + forward * 3.2 - normal * 3.2});
}

// Four curves run from the left corner (2.5, 12) over the top at y 5 to the right corner (21.5,
// 12) and back along the bottom at y 19. The control points beside (12, 5) and (12, 19) lie level
// with them, which keeps the lids smooth where two curves meet.
QPainterPath eye() {
    QPainterPath p;
    p.moveTo(2.5, 12);
    p.cubicTo(5, 7, 8.5, 5, 12, 5);
    p.cubicTo(15.5, 5, 19, 7, 21.5, 12);
    p.cubicTo(19, 17, 15.5, 19, 12, 19);
    p.cubicTo(8.5, 19, 5, 17, 2.5, 12);
    p.closeSubpath();
    return p;
}

// Coordinates are units of the 24-unit grid, whatever the final size. The switch has no default,
// so a compiler that checks enum switches can point out a new AppIcon without a shape; such a
// glyph would draw nothing.
void draw(QPainter& p, AppIcon glyph) {
    switch (glyph) {
        case AppIcon::search:
            stroke(p, circle(10.5, 10.5, 6));
            stroke(p, polyline({{15, 15}, {20, 20}}));
            break;
        case AppIcon::searchOff:
            stroke(p, circle(10.5, 10.5, 6));
            stroke(p, polyline({{15, 15}, {20, 20}}));
            // The small cross is centred on (10.5, 10.5), the lens's own centre; move both
            // together.
            stroke(p, polyline({{8.5, 8.5}, {12.5, 12.5}}));
            stroke(p, polyline({{12.5, 8.5}, {8.5, 12.5}}));
            break;
        case AppIcon::close:
            stroke(p, polyline({{6, 6}, {18, 18}}));
            stroke(p, polyline({{18, 6}, {6, 18}}));
            break;
        case AppIcon::refresh: {
            const QRectF ring(5, 5, 14, 14);
            QPainterPath arc;
            // Without this move arcTo() would first draw a line from the path's origin to the
            // start of the arc.
            arc.arcMoveTo(ring, 60);
            // Sweeps 290 degrees counter-clockwise from 60 to 350, which leaves a gap of 70
            // degrees on the right.
            arc.arcTo(ring, 60, 290);
            stroke(p, arc);
            // Radius 7 is half the ring's 14 units and 60 is the arc's start angle, so the head
            // sits on the end of the stroke. A change to the ring has to be made here too.
            stroke(p, arcArrowHead({12, 12}, 7, 60));
            break;
        }
        case AppIcon::arrowBack:
            stroke(p, polyline({{19, 12}, {5, 12}}));
            stroke(p, polyline({{11, 6}, {5, 12}, {11, 18}}));
            break;
        case AppIcon::chevronLeft:
            stroke(p, polyline({{14.5, 6}, {8.5, 12}, {14.5, 18}}));
            break;
        case AppIcon::chevronRight:
            stroke(p, polyline({{9.5, 6}, {15.5, 12}, {9.5, 18}}));
            break;
        case AppIcon::check:
            stroke(p, polyline({{5, 12.5}, {10, 17.5}, {19, 7.5}}));
            break;
        case AppIcon::checkCircle:
            stroke(p, circle(12, 12, 9));
            stroke(p, polyline({{8, 12.5}, {11, 15.5}, {16.5, 9.5}}));
            break;
        case AppIcon::cancel:
            stroke(p, circle(12, 12, 9));
            stroke(p, polyline({{9, 9}, {15, 15}}));
            stroke(p, polyline({{15, 9}, {9, 15}}));
            break;
        case AppIcon::errorOutline:
            stroke(p, circle(12, 12, 9));
            stroke(p, polyline({{12, 7.5}, {12, 12.5}}));
            // Filled with the pen's brush, so the dot takes the colour of the strokes rather than
            // the painter's current brush.
            p.fillPath(circle(12, 16.3, 1.3), p.pen().brush());
            break;
        case AppIcon::info:
            stroke(p, circle(12, 12, 9));
            stroke(p, polyline({{12, 11}, {12, 16.5}}));
            p.fillPath(circle(12, 7.7, 1.3), p.pen().brush());
            break;
        case AppIcon::inbox: {
            QPainterPath tray;
            tray.addRoundedRect(QRectF(4, 4.5, 16, 15), 2.5, 2.5);
            stroke(p, tray);
            // The tray's front edge: level at y 13 at both sides, dipping to 15.5 in the middle.
            stroke(p, polyline({{4, 13}, {8.5, 13}, {10, 15.5}, {14, 15.5}, {15.5, 13}, {20, 13}}));
            break;
        }
        case AppIcon::people: {
            stroke(p, circle(9, 8.5, 3.3));
            QPainterPath body;
            body.arcMoveTo(QRectF(3, 14.5, 12, 10), 180);
            // The negative sweep goes clockwise, from the left end (3, 19.5) over the top (9,
            // 14.5) to the right end (15, 19.5). A positive one would draw the lower half.
            body.arcTo(QRectF(3, 14.5, 12, 10), 180, -180);
            stroke(p, body);
            stroke(p, circle(16.5, 9.2, 2.6));
            QPainterPath second;
            second.arcMoveTo(QRectF(13.5, 15, 8, 9), 90);
            // Only the right quarter of the shoulders, from the top (17.5, 15) to (21.5, 19.5), so
            // the second figure seems to stand behind the first.
            second.arcTo(QRectF(13.5, 15, 8, 9), 90, -90);
            stroke(p, second);
            break;
        }
        case AppIcon::bolt: {
            QPainterPath bolt = polyline({{13.5, 2.5},
                                          {5.5, 13.5},
                                          {11.5, 13.5},
                                          {10.5, 21.5},
                                          {18.5, 10},
                                          {12.5, 10},
                                          {13.5, 2.5}});
            bolt.closeSubpath();
            // pen() returns a copy, so the 1.6 width holds for the bolt alone. Half of it, 0.8
            // units, falls outside the filled shape and makes the bolt that much fuller.
            QPen pen = p.pen();
            pen.setWidthF(1.6);
            p.strokePath(bolt, pen);
            p.fillPath(bolt, pen.brush());
            break;
        }
        case AppIcon::trendingUp:
            stroke(p, polyline({{3, 17}, {9, 11}, {13, 15}, {21, 7}}));
            stroke(p, polyline({{15, 7}, {21, 7}, {21, 13}}));
            break;
        case AppIcon::schedule:
            stroke(p, circle(12, 12, 9));
            stroke(p, polyline({{12, 7}, {12, 12}, {15.5, 14}}));
            break;
        case AppIcon::folder: {
            QPainterPath folder = polyline({{3.5, 6.5},
                                            {9.5, 6.5},
                                            {11.5, 8.5},
                                            {20.5, 8.5},
                                            {20.5, 18.5},
                                            {3.5, 18.5},
                                            {3.5, 6.5}});
            folder.closeSubpath();
            stroke(p, folder);
            break;
        }
        case AppIcon::add:
            stroke(p, polyline({{12, 5}, {12, 19}}));
            stroke(p, polyline({{5, 12}, {19, 12}}));
            break;
        case AppIcon::download:
            stroke(p, polyline({{12, 4}, {12, 15}}));
            stroke(p, polyline({{7, 10}, {12, 15}, {17, 10}}));
            stroke(p, polyline({{5, 19.5}, {19, 19.5}}));
            break;
        case AppIcon::visibility:
            stroke(p, eye());
            stroke(p, circle(12, 12, 3.2));
            break;
        case AppIcon::visibilityOff:
            stroke(p, eye());
            stroke(p, circle(12, 12, 3.2));
            // The slash has its midpoint at (12, 12), the centre of the pupil.
            stroke(p, polyline({{4, 3.5}, {20, 20.5}}));
            break;
        case AppIcon::edit:
            stroke(p, glyph::closed({{4, 20}, {4, 16.5}, {15.5, 5}, {19, 8.5}, {7.5, 20}}));
            stroke(p, polyline({{13, 7.5}, {16.5, 11}}));
            break;
        case AppIcon::deleteOutline:
            stroke(p, polyline({{4, 6.5}, {20, 6.5}}));
            stroke(p, polyline({{9, 6.5}, {9, 4}, {15, 4}, {15, 6.5}}));
            stroke(p, polyline({{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}}));
            stroke(p, polyline({{10, 10.5}, {10, 16.5}}));
            stroke(p, polyline({{14, 10.5}, {14, 16.5}}));
            break;
        case AppIcon::pdfFile:
            stroke(p, glyph::closed({{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}}));
            // The fold joins the two ends of the cut corner, (14, 3) and (19, 8), so these points
            // must match the outline above.
            stroke(p, polyline({{14, 3}, {14, 8}, {19, 8}}));
            stroke(p, polyline({{9, 12.5}, {16, 12.5}}));
            stroke(p, polyline({{9, 16}, {16, 16}}));
            break;
        case AppIcon::csvFile:
            stroke(p, glyph::rounded(QRectF(3.5, 5, 17, 14), 2));
            stroke(p, polyline({{3.5, 9.7}, {20.5, 9.7}}));
            stroke(p, polyline({{3.5, 14.3}, {20.5, 14.3}}));
            stroke(p, polyline({{9.5, 5}, {9.5, 19}}));
            break;
        case AppIcon::xlsxFile:
            stroke(p, glyph::rounded(QRectF(3.5, 3.5, 17, 17), 2));
            // Lines at 9.2 and 14.8 split the 17-unit square into thirds of about 5.7 units, in
            // both directions.
            stroke(p, polyline({{3.5, 9.2}, {20.5, 9.2}}));
            stroke(p, polyline({{3.5, 14.8}, {20.5, 14.8}}));
            stroke(p, polyline({{9.2, 3.5}, {9.2, 20.5}}));
            stroke(p, polyline({{14.8, 3.5}, {14.8, 20.5}}));
            break;
        case AppIcon::warning:
            stroke(p, glyph::closed({{12, 3.5}, {21, 19.5}, {3, 19.5}}));
            stroke(p, polyline({{12, 9.5}, {12, 14}}));
            fill(p, circle(12, 16.8, 1.1));
            break;
    }
}

}  // namespace

QIcon AppIcons::icon(AppIcon glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&AppIcons::paint, glyph, colour);
}

QIcon AppIcons::icon(AppIcon glyph, QColor ColorScheme::*role) {
    return PaintedIconEngine::glyphIcon(&AppIcons::paint, glyph, role);
}

// Both icon() overloads pass this function by address, so its parameters have to stay as glyphIcon
// expects them.
void AppIcons::paint(QPainter& painter, AppIcon glyph, const QRectF& box, const QColor& colour) {
    glyph::paintOnGrid(painter, box, colour, [glyph](QPainter& p) { draw(p, glyph); });
}

QPixmap AppIcons::tinted(const QIcon& icon, int size, const QColor& colour,
                         qreal devicePixelRatio) {
    // The size is logical: 24 at a ratio of 2 asks for 48 device pixels. An icon without a large
    // enough image may give a smaller pixmap.
    QPixmap pm = icon.pixmap(QSize(size, size), devicePixelRatio);
    // A null pixmap cannot be painted on, so it goes back as it is.
    if (pm.isNull()) {
        return pm;
    }
    QPainter p(&pm);
    // SourceIn keeps the pixmap's alpha and takes the colour from the fill: a half-transparent
    // edge pixel stays half transparent in an opaque `colour`, and empty pixels stay empty.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // pm.size() counts device pixels while the painter works in logical ones. At a ratio of 2 the
    // rectangle is twice as wide and high as needed; the excess is clipped and the whole pixmap is
    // covered.
    p.fillRect(QRect(QPoint(0, 0), pm.size()), colour);
    return pm;
}

void AppIcons::paintTinted(QPainter& painter, const QIcon& icon, const QRectF& box,
                           const QColor& colour) {
    if (icon.isNull()) {
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The icon is square, so the shorter side decides: a box of 20 by 14 gives 14.
    const int size = qRound(qMin(box.width(), box.height()));
    const QPixmap pm = tinted(icon, size, colour, dpr);
    // Centres by the size really received, which may be below the one asked for. 28 device pixels
    // at a ratio of 2 are 14 logical ones, and in a box 20 wide they start 3 from its left edge.
    const QSizeF logical = QSizeF(pm.size()) / pm.devicePixelRatio();
    const QPointF at(box.center().x() - logical.width() / 2,
                     box.center().y() - logical.height() / 2);
    painter.drawPixmap(at, pm);
}
