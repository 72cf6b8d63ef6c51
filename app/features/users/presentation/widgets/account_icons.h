#pragma once

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The line glyphs of the profile and settings pages (24-unit grid, 2-unit strokes), painted so
// that they need no icon font and take any colour.
enum class AccountGlyph {
    settings,
    person,
    edit,
    lock,
    logout,
    shield,
    adminShield,
    palette,
    contrast,
    volumeUp,
    volumeOff,
    cloudDone,
    cloudOff,
    wifi,
    sync,
    networkCheck,
    server,
    apps,
    code,
    accountTree,
    building,
    truck,
    dashboard,
    devices,
    wrench,
    ticket,
    helmet,
    school,
    barChart,
    description,
    forum,
    book,
    archive,
    phone,
    mail,
    globe,
    work,
    badge,
    tag,
};

class AccountIcons {
  public:
    static QIcon icon(AccountGlyph glyph, const QColor& colour);
    static void paint(QPainter& painter, AccountGlyph glyph, const QRectF& box,
                      const QColor& colour);
};
