/*
 * Turns an entry's icon key into a glyph and draws that glyph with vector strokes and fills in a
 * single colour. glyphFor() looks the key up in a fixed table, icon() wraps the drawing in a
 * QIcon, and paint() maps the target box onto a 24-unit grid before draw() runs the shapes of the
 * chosen glyph. Coordinates in draw() and lettering() are therefore grid units, not pixels. A new
 * glyph needs an enum value, a case in draw() and, to be reachable by key, a row in the table.
 */
#include "features/software/presentation/software_glyphs.h"

#include "shared/components/painted_icon_engine.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

using G = SoftwareGlyph;

// The table is built on the first call and shared from then on. G::apps has no row because it is
// the fallback for keys that are not found.
const QHash<QString, SoftwareGlyph>& keys() {
    static const QHash<QString, SoftwareGlyph> table{
        {QStringLiteral("windows"), G::desktop},
        {QStringLiteral("android"), G::phone},
        {QStringLiteral("archive"), G::zipFolder},
        {QStringLiteral("play"), G::playCircle},
        {QStringLiteral("edit"), G::notePen},
        {QStringLiteral("build"), G::spanner},
        {QStringLiteral("pie_chart"), G::pieChart},
        {QStringLiteral("upload"), G::cloudUpload},
        {QStringLiteral("folder"), G::folder},
        {QStringLiteral("terminal"), G::terminal},
        {QStringLiteral("lan"), G::network},
        {QStringLiteral("tv"), G::television},
        {QStringLiteral("radar"), G::radar},
        {QStringLiteral("key"), G::key},
        {QStringLiteral("shield"), G::shield},
        {QStringLiteral("lock"), G::padlock},
        {QStringLiteral("document"), G::document},
        {QStringLiteral("description"), G::article},
        {QStringLiteral("picture_as_pdf"), G::pdf},
        {QStringLiteral("print"), G::printer},
        {QStringLiteral("code"), G::code},
        {QStringLiteral("branch"), G::branch},
        {QStringLiteral("deploy"), G::rocket},
        {QStringLiteral("api"), G::api},
        {QStringLiteral("storage"), G::storage},
        {QStringLiteral("memory"), G::memoryChip},
        {QStringLiteral("thermostat"), G::thermometer},
        {QStringLiteral("monitor_heart"), G::heartMonitor},
        {QStringLiteral("info"), G::info},
        {QStringLiteral("content_copy"), G::copy},
    };
    return table;
}

// The size is in grid units and so grows with the icon: three letters such as "PDF" get 7, which
// is 14 pixels in a 48-pixel box, and one or two letters would get 9. The text takes the current
// pen's colour. The font is left changed on the painter, and the restore in paint() undoes that.
void lettering(QPainter& p, const QString& text, const QRectF& box) {
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(text.size() > 2 ? 7 : 9);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// Draws in a 24 × 24 grid: 2-unit strokes, fills in the same colour.
void draw(QPainter& p, SoftwareGlyph glyph, const QColor& c) {
    QPen pen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // With no brush, the draw calls below give outlines only. Cases that want a solid shape call
    // fillPath or fillRect, or set the brush just before their last shape.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // There is no default case, so a compiler can warn when a glyph is added to the enum without a
    // drawing.
    switch (glyph) {
        case G::desktop:
            p.drawRoundedRect(QRectF(3, 4, 18, 12), 1.5, 1.5);
            p.drawLine(QPointF(12, 16), QPointF(12, 20));
            p.drawLine(QPointF(8, 20), QPointF(16, 20));
            break;
        case G::phone:
            p.drawRoundedRect(QRectF(7, 2, 10, 20), 2, 2);
            p.drawLine(QPointF(11, 18.5), QPointF(13, 18.5));
            break;
        case G::zipFolder:
            path.moveTo(3, 6);
            path.lineTo(9, 6);
            path.lineTo(11, 8);
            path.lineTo(21, 8);
            path.lineTo(21, 19);
            path.lineTo(3, 19);
            path.closeSubpath();
            p.drawPath(path);
            // Three teeth of the zip, at y = 9, 12 and 15.
            for (int y = 9; y <= 15; y += 3) {
                p.fillRect(QRectF(14, y, 2, 1.5), c);
            }
            break;
        case G::playCircle:
            path.addEllipse(QRectF(2, 2, 20, 20));
            path.moveTo(10, 7.5);
            path.lineTo(16.5, 12);
            path.lineTo(10, 16.5);
            path.closeSubpath();
            // The triangle lies inside the circle, so its points are enclosed twice and odd-even
            // filling leaves them empty: the play sign is a hole that shows the background.
            path.setFillRule(Qt::OddEvenFill);
            p.fillPath(path, c);
            break;
        case G::notePen:
            p.drawRect(QRectF(4, 4, 11, 16));
            p.drawLine(QPointF(7, 9), QPointF(12, 9));
            p.drawLine(QPointF(7, 13), QPointF(11, 13));
            p.drawLine(QPointF(13, 20), QPointF(21, 10));
            break;
        case G::spanner:
            // A thicker pen for the handle alone; the usual one is put back before the jaw is
            // drawn.
            p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(5, 19), QPointF(14, 10));
            p.setPen(pen);
            // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The arc
            // runs from 200° over 270° to 110°, which leaves a 90° opening at the upper left.
            p.drawArc(QRectF(12, 3, 9, 9), 200 * 16, 270 * 16);
            break;
        case G::pieChart:
            p.drawEllipse(QRectF(3, 3, 18, 18));
            path.moveTo(12, 12);
            path.lineTo(12, 3);
            // arcTo takes whole degrees, unlike drawArc. From 90° (twelve o'clock), a sweep of -90
            // goes clockwise to three o'clock, so the upper right quarter is the filled slice.
            path.arcTo(QRectF(3, 3, 18, 18), 90, -90);
            path.closeSubpath();
            p.fillPath(path, c);
            break;
        case G::cloudUpload:
            path.addEllipse(QRectF(3, 10, 8, 8));
            path.addEllipse(QRectF(7, 5, 10, 10));
            path.addEllipse(QRectF(13, 9, 9, 9));
            path.addRect(QRectF(7, 13, 11, 5));
            // simplified() merges the three circles and the base into one outline. Stroking the
            // raw path would also show the edges where they overlap inside the cloud.
            p.drawPath(path.simplified());
            p.drawLine(QPointF(12.5, 16), QPointF(12.5, 10));
            p.drawLine(QPointF(10, 12.5), QPointF(12.5, 10));
            p.drawLine(QPointF(15, 12.5), QPointF(12.5, 10));
            break;
        case G::folder:
            path.moveTo(2, 5);
            path.lineTo(9, 5);
            path.lineTo(11, 7);
            path.lineTo(22, 7);
            path.lineTo(22, 19);
            path.lineTo(2, 19);
            path.closeSubpath();
            p.fillPath(path, c);
            break;
        case G::terminal:
            p.drawRoundedRect(QRectF(2, 4, 20, 16), 2, 2);
            p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(9, 12), QPointF(6, 15)}));
            p.drawLine(QPointF(11, 15), QPointF(16, 15));
            break;
        case G::network:
            p.drawRect(QRectF(9, 2, 6, 5));
            p.drawRect(QRectF(2, 17, 5, 5));
            p.drawRect(QRectF(9.5, 17, 5, 5));
            p.drawRect(QRectF(17, 17, 5, 5));
            // The trunk falls from the top box to the middle one, and the bar at y = 12 crosses it
            // to feed the two outer boxes.
            p.drawLine(QPointF(12, 7), QPointF(12, 17));
            p.drawLine(QPointF(4.5, 12), QPointF(19.5, 12));
            p.drawLine(QPointF(4.5, 12), QPointF(4.5, 17));
            p.drawLine(QPointF(19.5, 12), QPointF(19.5, 17));
            break;
        case G::television:
            p.drawRoundedRect(QRectF(2, 6, 20, 13), 2, 2);
            p.drawLine(QPointF(8, 2), QPointF(12, 6));
            p.drawLine(QPointF(16, 2), QPointF(12, 6));
            break;
        case G::radar:
            p.drawEllipse(QRectF(2, 2, 20, 20));
            p.drawEllipse(QRectF(7, 7, 10, 10));
            p.drawLine(QPointF(12, 12), QPointF(19, 5));
            // The brush is set only after both rings are drawn; any earlier and the rings would
            // come out as solid discs.
            p.setBrush(c);
            p.drawEllipse(QRectF(10.5, 10.5, 3, 3));
            break;
        case G::key:
            p.drawEllipse(QRectF(2, 8, 8, 8));
            p.drawLine(QPointF(10, 12), QPointF(22, 12));
            p.drawLine(QPointF(18, 12), QPointF(18, 16));
            p.drawLine(QPointF(21, 12), QPointF(21, 15));
            break;
        case G::shield:
            path.moveTo(12, 2);
            path.lineTo(20, 5);
            path.lineTo(20, 11);
            path.cubicTo(20, 16, 16.5, 20, 12, 22);
            path.cubicTo(7.5, 20, 4, 16, 4, 11);
            path.lineTo(4, 5);
            path.closeSubpath();
            p.fillPath(path, c);
            break;
        case G::padlock:
            // The arc's box is centred on y = 9, so the half circle ends at (7, 9) and (17, 9),
            // where the two short lines carry the shackle down to the body at y = 11.
            p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
            p.drawLine(QPointF(7, 9), QPointF(7, 11));
            p.drawLine(QPointF(17, 9), QPointF(17, 11));
            p.fillRect(QRectF(5, 11, 14, 10), c);
            break;
        case G::document:
            path.moveTo(6, 2);
            path.lineTo(14, 2);
            path.lineTo(19, 7);
            path.lineTo(19, 22);
            path.lineTo(6, 22);
            path.closeSubpath();
            p.drawPath(path);
            p.drawLine(QPointF(9, 12), QPointF(16, 12));
            p.drawLine(QPointF(9, 16), QPointF(16, 16));
            break;
        case G::article:
            p.drawRect(QRectF(4, 4, 16, 16));
            p.drawLine(QPointF(7, 9), QPointF(17, 9));
            p.drawLine(QPointF(7, 12.5), QPointF(17, 12.5));
            p.drawLine(QPointF(7, 16), QPointF(13, 16));
            break;
        case G::pdf:
            p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
            lettering(p, QStringLiteral("PDF"), QRectF(3, 3, 18, 18));
            break;
        case G::printer:
            p.drawRect(QRectF(7, 3, 10, 5));
            p.drawRoundedRect(QRectF(3, 8, 18, 9), 2, 2);
            // The sheet coming out is filled last, over the lower edge of the body: it starts at y
            // = 14, while the body ends at 17.
            p.fillRect(QRectF(7, 14, 10, 7), c);
            break;
        case G::code:
            p.drawPolyline(QPolygonF({QPointF(8, 6), QPointF(2, 12), QPointF(8, 18)}));
            p.drawPolyline(QPolygonF({QPointF(16, 6), QPointF(22, 12), QPointF(16, 18)}));
            break;
        case G::branch:
            p.drawEllipse(QRectF(4, 2, 4, 4));
            p.drawEllipse(QRectF(4, 18, 4, 4));
            p.drawEllipse(QRectF(16, 6, 4, 4));
            p.drawLine(QPointF(6, 6), QPointF(6, 18));
            // The curve leaves the bottom of the right-hand circle and bends across to rejoin the
            // trunk just above the lower circle.
            path.moveTo(18, 10);
            path.cubicTo(18, 15, 6, 13, 6, 17);
            p.drawPath(path);
            break;
        case G::rocket:
            path.moveTo(12, 2);
            path.cubicTo(16, 5, 16, 12, 15, 16);
            path.lineTo(9, 16);
            path.cubicTo(8, 12, 8, 5, 12, 2);
            path.closeSubpath();
            p.fillPath(path, c);
            p.drawLine(QPointF(9, 14), QPointF(6, 18));
            p.drawLine(QPointF(15, 14), QPointF(18, 18));
            p.drawLine(QPointF(12, 18), QPointF(12, 22));
            break;
        case G::api:
            p.drawRoundedRect(QRectF(2, 6, 20, 12), 3, 3);
            lettering(p, QStringLiteral("API"), QRectF(2, 6, 20, 12));
            break;
        case G::storage:
            // Three units at y = 3, 9 and 15, each 5 high, which leaves a gap of 1 between them;
            // the small filled mark sits 2 below each top.
            for (int y = 3; y <= 15; y += 6) {
                p.drawRect(QRectF(3, y, 18, 5));
                p.fillRect(QRectF(5.5, y + 2, 2, 1.5), c);
            }
            break;
        case G::memoryChip:
            p.drawRect(QRectF(6, 6, 12, 12));
            p.fillRect(QRectF(9, 9, 6, 6), c);
            // For i = 8, 12 and 16, one pin is drawn on each of the four sides, twelve in all,
            // from the chip's edge outwards.
            for (int i = 8; i <= 16; i += 4) {
                p.drawLine(QPointF(i, 2), QPointF(i, 6));
                p.drawLine(QPointF(i, 18), QPointF(i, 22));
                p.drawLine(QPointF(2, i), QPointF(6, i));
                p.drawLine(QPointF(18, i), QPointF(22, i));
            }
            break;
        case G::thermometer:
            p.drawRoundedRect(QRectF(10, 2, 4, 13), 2, 2);
            // Set after the tube so that only the bulb is filled. The bulb starts at y = 14 and
            // the tube ends at 15, so the two join.
            p.setBrush(c);
            p.drawEllipse(QRectF(8, 14, 8, 8));
            break;
        case G::heartMonitor:
            // The heart starts and ends at its lower tip, (12, 21), and its curves mirror each
            // other about x = 12. The trace is then stroked across it, which works because the
            // heart is left unfilled.
            path.moveTo(12, 21);
            path.cubicTo(2, 14, 2, 5, 7.5, 4);
            path.cubicTo(10, 3.5, 11.5, 5, 12, 6.5);
            path.cubicTo(12.5, 5, 14, 3.5, 16.5, 4);
            path.cubicTo(22, 5, 22, 14, 12, 21);
            path.closeSubpath();
            p.drawPath(path);
            p.drawPolyline(QPolygonF({QPointF(4, 12), QPointF(9, 12), QPointF(11, 9),
                                      QPointF(13, 15), QPointF(15, 12), QPointF(20, 12)}));
            break;
        case G::info:
            p.drawEllipse(QRectF(2, 2, 20, 20));
            p.drawLine(QPointF(12, 11), QPointF(12, 17));
            // The ring and the stem are already drawn, so the brush fills just the dot.
            p.setBrush(c);
            p.drawEllipse(QRectF(11, 6.5, 2, 2));
            break;
        case G::copy:
            p.drawRoundedRect(QRectF(8, 7, 12, 15), 1.5, 1.5);
            // Only the left and top edges of the sheet behind are drawn, as the rest would be
            // hidden by the one in front.
            p.drawPolyline(QPolygonF({QPointF(4, 17), QPointF(4, 3), QPointF(15, 3)}));
            break;
        case G::apps:
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // The squares start at 3, 10 and 17 and are 4 wide, so the last ends at 21 and
                    // the margin is 3 on both sides.
                    p.fillRect(QRectF(3 + col * 7, 3 + row * 7, 4, 4), c);
                }
            }
            break;
    }
}

}  // namespace

// A missing key and an unknown one end the same way, on the grid of apps: "tv" gives the
// television, while "TV" gives the grid.
SoftwareGlyph SoftwareGlyphs::glyphFor(const std::optional<QString>& key) {
    if (!key) {
        return G::apps;
    }
    return keys().value(*key, G::apps);
}

// The engine receives paint() itself, so an icon and a direct call to paint() share the same
// drawing.
QIcon SoftwareGlyphs::icon(SoftwareGlyph glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&SoftwareGlyphs::paint, glyph, colour);
}

// Fits the glyph in the largest square centred in the box, so it is never stretched. For a 48 × 30
// box at the origin, side is 30, the grid's corner moves to (9, 0) and the scale is 1.25, which
// makes a 2-unit stroke 2.5 wide. The move must come before the scaling, because its offset is in
// the box's units. The save and restore pair keeps the pen, brush, font and transform from leaking
// to the caller.
void SoftwareGlyphs::paint(QPainter& painter, SoftwareGlyph glyph, const QRectF& box,
                           const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    draw(painter, glyph, colour);
    painter.restore();
}
