/*
 * Converts between a category and its wire name. `wireValue` holds the names and `fromValue`
 * searches through it, so a category is readable only if `kAll` lists it too.
 */
#include "features/software/domain/software.h"

QString SoftwareCategories::wireValue(SoftwareCategory category) {
    switch (category) {
        case SoftwareCategory::korvane:
            return QStringLiteral("korvane");
        case SoftwareCategory::systeme:
            return QStringLiteral("systeme");
        case SoftwareCategory::reseaux:
            return QStringLiteral("reseaux");
        case SoftwareCategory::securite:
            return QStringLiteral("securite");
        case SoftwareCategory::bureautique:
            return QStringLiteral("bureautique");
        case SoftwareCategory::developpement:
            return QStringLiteral("developpement");
        case SoftwareCategory::maintenance:
            return QStringLiteral("maintenance");
    }
    // Reached only by a value outside the enumerators, as each listed case returns.
    return QStringLiteral("systeme");
}

// The match is exact and case-sensitive: "reseaux" is found, while "Reseaux" falls back to
// `systeme`.
SoftwareCategory SoftwareCategories::fromValue(const QString& value) {
    for (const SoftwareCategory category : kAll) {
        if (wireValue(category) == value) {
            return category;
        }
    }
    return SoftwareCategory::systeme;
}
