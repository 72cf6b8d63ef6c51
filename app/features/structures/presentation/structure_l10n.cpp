/*
 * Turns a structure's type and active flag into an icon, a colour and labels; the raw type goes
 * through findStructureType first, and one it doesn't know takes a neutral look and a fallback
 * label.
 */
#include "features/structures/presentation/structure_l10n.h"

#include "l10n/app_localizations.h"
#include "shared/components/app_icons.h"
#include "shared/shell/shell_icons.h"

QIcon StructureTypeStyle::iconOf(const std::optional<QString>& type, const QColor& colour) {
    const std::optional<StructureType> known = findStructureType(type);
    if (!known) {
        return ShellIcons::icon(ShellGlyph::category, colour);
    }
    switch (*known) {
        case StructureType::dren:
            return ShellIcons::icon(ShellGlyph::accountBalance, colour);
        case StructureType::etablissement:
            return ShellIcons::icon(ShellGlyph::school, colour);
        case StructureType::service:
            return ShellIcons::icon(ShellGlyph::store, colour);
        case StructureType::direction:
            return AppIcons::icon(AppIcon::chevronRight, colour);
    }
    // Reached by a type with no case above, which then gets the glyph of an unknown one.
    return ShellIcons::icon(ShellGlyph::category, colour);
}

// The colour is settled first because the icon is drawn in it.
StructureTypeStyle StructureTypeStyle::of(const std::optional<QString>& type) {
    const std::optional<StructureType> known = findStructureType(type);
    const QColor colour = ToneColours::of(known ? structureTypes.tone(*known) : Tone::neutral);
    return {colour, iconOf(type, colour)};
}

// Unlike the icon, the label doesn't show that a type is unknown: it reads as the table's
// fallback.
QString StructureL10n::typeLabel(const AppLocalizations& l10n, const std::optional<QString>& type) {
    return structureTypes.label(findStructureType(type).value_or(structureTypes.fallback()), l10n);
}

QString StructureL10n::statusLabel(const AppLocalizations& l10n, bool actif) {
    return structureStatuses.label(structureStatusOf(actif), l10n);
}
