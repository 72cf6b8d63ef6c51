#pragma once

#include "core/theme/tone_colours.h"
#include "features/structures/domain/structure_coded_values.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

class AppLocalizations;

// A type's colour (its tone's) and glyph, and its label, from the types' table; the type is
// lower-cased first. An unknown type is in the neutral tone with the category glyph, and
// labelled as an establishment.
struct StructureTypeStyle {
    QColor colour;
    QIcon icon;  // in the type's colour

    static StructureTypeStyle of(const std::optional<QString>& type);
    // The same glyph in another colour (white on a tinted tile…).
    static QIcon iconOf(const std::optional<QString>& type, const QColor& colour);
};

namespace StructureL10n {
QString typeLabel(const AppLocalizations& l10n, const std::optional<QString>& type);
QString statusLabel(const AppLocalizations& l10n, bool actif);
}  // namespace StructureL10n
