#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

class AppLocalizations;

// A type's colour and glyph, and its label; the type is lower-cased first. An unknown type is
// blue-grey with the category glyph, and labelled as an establishment.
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
// The type codes a person chooses from, in the order offered.
inline const char* const kTypes[] = {"dren", "etablissement", "service", "direction"};
}  // namespace StructureL10n

// Green for active, red otherwise.
namespace StructureColours {
constexpr QRgb kActive = 0xFF1E8E5A;
constexpr QRgb kInactive = 0xFFC62828;
}  // namespace StructureColours
