#pragma once

#include <QString>

#include <optional>

class AppLocalizations;

// The map's labels of point and structure types.
class CarteL10n {
  public:
    // A structure's label is its structure type's; "equipement" and "intervention" have their
    // own; any other type is shown as it came.
    static QString mapPointTypeLabel(const AppLocalizations& l10n, const QString& type,
                                     const std::optional<QString>& typeStructure);
    // "Structure" for none; an unknown type as it came.
    static QString mapTypeStructureLabel(const AppLocalizations& l10n,
                                         const std::optional<QString>& typeStructure);
};
