#include "features/map/presentation/carte_l10n.h"

#include "l10n/app_localizations.h"

QString CarteL10n::mapPointTypeLabel(const AppLocalizations& l10n, const QString& type,
                                     const std::optional<QString>& typeStructure) {
    if (type == u"structure") {
        return mapTypeStructureLabel(l10n, typeStructure);
    }
    if (type == u"equipement") {
        return l10n.twin(u"Équipement", u"Equipment");
    }
    if (type == u"intervention") {
        return QStringLiteral("Intervention");
    }
    return type;
}

QString CarteL10n::mapTypeStructureLabel(const AppLocalizations& l10n,
                                         const std::optional<QString>& typeStructure) {
    if (!typeStructure) {
        return QStringLiteral("Structure");
    }
    const QString& t = *typeStructure;
    if (t == u"dren") {
        return l10n.twin(u"Direction régionale", u"Regional directorate");
    }
    if (t == u"etablissement") {
        return l10n.twin(u"Établissement", u"Establishment");
    }
    if (t == u"service") {
        return QStringLiteral("Service");
    }
    if (t == u"direction") {
        return l10n.twin(u"Direction", u"Directorate");
    }
    return t;
}
