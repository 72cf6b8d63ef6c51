#pragma once

#include "core/theme/color_scheme.h"

#include <QColor>
#include <QIcon>

class QPainter;
class QRectF;

// The glyphs of the user, profile and settings pages that the shell's set does not name (the
// places the settings lead to show their entries' shell glyphs), drawn from the same bundled icon
// face, so they stay sharp at every size and take any colour. Each is its character in that face
// (the Material Icons code point).
enum class UserGlyph : char16_t {
    // an account and what it holds
    person = 0xe7fd,
    personAdd = 0xe7fe,
    mail = 0xe158,
    phone = 0xe0cd,
    badge = 0xea67,
    work = 0xe8f9,
    role = 0xe85e,    // assignment_ind
    toggle = 0xe9f6,  // toggle_on
    fingerprint = 0xe90d,
    location = 0xe0c8,  // location_on
    building = 0xe0af,  // business
    service = 0xe574,   // category
    edit = 0xe3c9,
    remove = 0xe872,  // delete
    // the account's own settings
    settings = 0xe8b8,
    lock = 0xe897,
    logout = 0xe9ba,
    shield = 0xe9e0,
    adminShield = 0xef3d,  // admin_panel_settings
    palette = 0xe40a,
    contrast = 0xeb37,
    volumeUp = 0xe050,
    volumeOff = 0xe04f,
    cloudDone = 0xe2bf,
    cloudOff = 0xe2c1,
    wifi = 0xe63e,
    sync = 0xe627,
    networkCheck = 0xe640,
    server = 0xe875,  // dns
    // the settings page's own
    apps = 0xe5c3,
    globe = 0xe80b,  // public
};

class UserIcons {
  public:
    static QIcon icon(UserGlyph glyph, const QColor& colour);
    // In a role of the scheme shown when it is drawn (glyphs on the page, not in white cards).
    static QIcon icon(UserGlyph glyph, QColor ColorScheme::*role);
    static void paint(QPainter& painter, UserGlyph glyph, const QRectF& box, const QColor& colour);
    static QChar character(UserGlyph glyph);
};
