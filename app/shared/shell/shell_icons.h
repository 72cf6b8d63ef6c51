#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>

class QPainter;
class QRectF;

// The glyphs of the shell's navigation, drawn from the bundled Material Icons face.
enum class ShellGlyph {
    dashboard,
    map,
    calendarMonth,
    inventory,
    category,
    fileDownload,
    devices,
    build,
    ticket,
    engineering,
    school,
    assessment,
    folder,
    download,
    forum,
    menuBook,
    chatBubble,
    chatBubbleOutline,
    notifications,
    notificationsNone,
    archive,
    accountBalance,
    people,
    settings,
    logout,
    menu,
    list,
    addCircle,
    store,
    description,
    person,
    arrowBack,
    expandMore,
    search,
};

class ShellIcons {
  public:
    // The icon face at a pixel size (loaded from the resources on first use).
    static QFont font(int pixelSize);
    // Whether the face holds the glyph (false when the face could not be loaded).
    static bool hasGlyph(ShellGlyph glyph);
    static QChar character(ShellGlyph glyph);

    static void paint(QPainter& painter, ShellGlyph glyph, const QRectF& box, const QColor& colour);
    static QIcon icon(ShellGlyph glyph, const QColor& colour, int size = 24);
};
