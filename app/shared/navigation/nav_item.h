#pragma once

#include "shared/navigation/shell_glyph.h"

#include <QString>

#include <vector>

// One navigation entry of the sidebar or the drawer, in the user's language.
struct NavItem {
    QString label;
    ShellGlyph icon = ShellGlyph::dashboard;        // inactive look
    ShellGlyph activeIcon = ShellGlyph::dashboard;  // active look
    QString route;
    std::vector<NavItem> children;  // sidebar sections only; never filtered
    QString permission;             // empty: none needed

    bool operator==(const NavItem&) const = default;
};
