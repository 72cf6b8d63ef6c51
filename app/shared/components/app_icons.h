#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The line glyphs the shared components draw (24-unit grid, 2-unit strokes). They are painted, so
// they stay sharp at every size and take any colour.
enum class AppIcon {
    search,
    searchOff,
    close,
    refresh,
    arrowBack,
    chevronLeft,
    chevronRight,
    check,
    checkCircle,
    cancel,
    errorOutline,
    info,
    inbox,
    people,
    bolt,
    trendingUp,
    schedule,
    folder,
    add,
    download,
    visibility,
    visibilityOff,
    edit,           // a pencil
    deleteOutline,  // a bin
    pdfFile,        // a page with a folded corner and lines of text
    csvFile,        // a table of rows
    xlsxFile,       // a sheet's grid
    warning,        // a triangle with an exclamation mark
};

class AppIcons {
  public:
    // An icon of one glyph in one colour (disabled states fade it).
    static QIcon icon(AppIcon glyph, const QColor& colour);
    // In a role of the scheme shown when it is drawn, so it follows theme changes by itself (for
    // glyphs on the page, not in white cards).
    static QIcon icon(AppIcon glyph, QColor ColorScheme::*role);
    static void paint(QPainter& painter, AppIcon glyph, const QRectF& box, const QColor& colour);

    // Any monochrome icon redrawn in `colour`: components take QIcons from their callers and give
    // them the colour their design asks for.
    static QPixmap tinted(const QIcon& icon, int size, const QColor& colour,
                          qreal devicePixelRatio);
    static void paintTinted(QPainter& painter, const QIcon& icon, const QRectF& box,
                            const QColor& colour);
};
