#include "features/users/presentation/widgets/user_icons.h"

#include "shared/components/painted_icon_engine.h"
#include "shared/shell/shell_icons.h"

#include <QPainter>

namespace {

// The glyph's character in the bundled Material Icons face, the face of the shell's navigation.
char16_t codeOf(UserGlyph glyph) {
    switch (glyph) {
        case UserGlyph::person:
            return 0xe7fd;
        case UserGlyph::personAdd:
            return 0xe7fe;
        case UserGlyph::mail:
            return 0xe158;
        case UserGlyph::phone:
            return 0xe0cd;
        case UserGlyph::badge:
            return 0xea67;
        case UserGlyph::work:
            return 0xe8f9;
        case UserGlyph::role:
            return 0xe85e;  // assignment_ind
        case UserGlyph::toggle:
            return 0xe9f6;  // toggle_on
        case UserGlyph::fingerprint:
            return 0xe90d;
        case UserGlyph::location:
            return 0xe0c8;  // location_on
        case UserGlyph::building:
            return 0xe0af;  // business
        case UserGlyph::service:
            return 0xe574;  // category
        case UserGlyph::edit:
            return 0xe3c9;
        case UserGlyph::remove:
            return 0xe872;  // delete
        case UserGlyph::settings:
            return 0xe8b8;
        case UserGlyph::lock:
            return 0xe897;
        case UserGlyph::logout:
            return 0xe9ba;
        case UserGlyph::shield:
            return 0xe9e0;
        case UserGlyph::adminShield:
            return 0xef3d;  // admin_panel_settings
        case UserGlyph::palette:
            return 0xe40a;
        case UserGlyph::contrast:
            return 0xeb37;
        case UserGlyph::volumeUp:
            return 0xe050;
        case UserGlyph::volumeOff:
            return 0xe04f;
        case UserGlyph::cloudDone:
            return 0xe2bf;
        case UserGlyph::cloudOff:
            return 0xe2c1;
        case UserGlyph::wifi:
            return 0xe63e;
        case UserGlyph::sync:
            return 0xe627;
        case UserGlyph::networkCheck:
            return 0xe640;
        case UserGlyph::server:
            return 0xe875;  // dns
        case UserGlyph::apps:
            return 0xe5c3;
        case UserGlyph::code:
            return 0xe86f;
        case UserGlyph::accountTree:
            return 0xe97a;
        case UserGlyph::truck:
            return 0xe558;  // local_shipping
        case UserGlyph::dashboard:
            return 0xe871;
        case UserGlyph::devices:
            return 0xe1b1;
        case UserGlyph::wrench:
            return 0xe869;  // build
        case UserGlyph::ticket:
            return 0xe638;  // confirmation_number
        case UserGlyph::helmet:
            return 0xea3d;  // engineering
        case UserGlyph::school:
            return 0xe80c;
        case UserGlyph::barChart:
            return 0xe26b;
        case UserGlyph::description:
            return 0xe873;
        case UserGlyph::forum:
            return 0xe0bf;
        case UserGlyph::book:
            return 0xea19;  // menu_book
        case UserGlyph::archive:
            return 0xe149;
        case UserGlyph::globe:
            return 0xe80b;  // public
    }
    return 0xe7fd;
}

}  // namespace

QChar UserIcons::character(UserGlyph glyph) {
    return QChar(codeOf(glyph));
}

QIcon UserIcons::icon(UserGlyph glyph, const QColor& colour) {
    return PaintedIconEngine::glyphIcon(&UserIcons::paint, glyph, colour);
}

QIcon UserIcons::icon(UserGlyph glyph, QColor ColorScheme::*role) {
    return PaintedIconEngine::glyphIcon(&UserIcons::paint, glyph, role);
}

void UserIcons::paint(QPainter& painter, UserGlyph glyph, const QRectF& box, const QColor& colour) {
    ShellIcons::paintCharacter(painter, character(glyph), box, colour);
}
