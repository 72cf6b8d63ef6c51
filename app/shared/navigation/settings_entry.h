#pragma once

#include "shared/navigation/shell_glyph.h"
#include "shared/navigation/twin_text.h"

#include <QString>

#include <vector>

class RouteAccess;
struct UserSession;

// The two sections of the settings page that lead elsewhere: the administration tiles and the grid
// of shortcuts.
enum class SettingsGroup { administration, quickNavigation };

// How the settings page opens an entry: in its place, or on top of it (the full-window screens,
// which go back to the settings when closed).
enum class SettingsMove { go, push };

// One place the settings page leads to, declared by the module that owns the place. Entries of a
// section are shown by ascending `order` (positions go in tens).
struct SettingsEntry {
    SettingsGroup group = SettingsGroup::quickNavigation;
    int order = 0;
    ShellGlyph glyph = ShellGlyph::settings;
    TwinText title;
    TwinText line;  // the tile's explanation; shortcuts have none
    QString route;  // from the owner's paths header
    SettingsMove move = SettingsMove::go;
    // Who sees it: a role that may open the route (its access rule), holding this permission too
    // when one is named (`permissionOf(ability).toString()` of the owner's abilities).
    QString permission;

    bool operator==(const SettingsEntry&) const = default;
};

// The entries of one section that the user may see, by ascending order.
std::vector<SettingsEntry> visibleSettingsEntries(const std::vector<SettingsEntry>& entries,
                                                  SettingsGroup group, const UserSession& user,
                                                  const RouteAccess& access);
