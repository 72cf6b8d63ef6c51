#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The glyphs of the user, profile and settings pages that the shell's set does not name, drawn
// from the same bundled icon face, so they stay sharp at every size and take any colour.
enum class UserGlyph {
    // an account and what it holds
    person,
    personAdd,
    mail,
    phone,
    badge,
    work,
    role,
    toggle,
    fingerprint,
    location,
    building,
    service,
    edit,
    remove,
    // the account's own settings
    settings,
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
    // the places the settings lead to
    apps,
    code,
    accountTree,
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
    globe,
};

class UserIcons {
  public:
    static QIcon icon(UserGlyph glyph, const QColor& colour);
    // In a role of the scheme shown when it is drawn (glyphs on the page, not in white cards).
    static QIcon icon(UserGlyph glyph, QColor ColorScheme::*role);
    static void paint(QPainter& painter, UserGlyph glyph, const QRectF& box, const QColor& colour);
    static QChar character(UserGlyph glyph);
};
