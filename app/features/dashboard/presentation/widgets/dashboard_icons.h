#pragma once

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The dashboard's glyphs that the shared set lacks, on the same 24-unit grid with 2-unit strokes.
enum class DashboardGlyph {
    devices,        // a screen and a phone
    buildCircle,    // a wrench in a circle
    assignment,     // a clipboard with lines
    assignmentAdd,  // a clipboard with a plus
    services,       // two gears
    school,         // a graduation cap
    people,         // two people
    timer,          // a stopwatch
    calendar,
    trendingUp,
    trendingDown,
    checkCircle,
    star,
    compare,   // two arrows, one each way
    map,       // a folded map
    sparkles,  // two four-pointed stars
    sync,      // two arrows in a circle
    building,
    wrench,
    ticket,
    folder,
    inventory,    // a box
    forum,        // two speech bubbles
    book,         // an open book
    apps,         // a grid of nine squares
    assessment,   // bars in a square
    engineering,  // a person with a helmet
    dashboard,    // four tiles
    errorCircle,  // an exclamation mark in a circle
    repeat,
    warning,
};

class DashboardIcons {
  public:
    static QIcon icon(DashboardGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, DashboardGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
