/*
 * Gives the equipment screens their labels in the language of the texts passed in. Conditions and
 * warranty states are enumerations and go through a switch, whereas movement types arrive as text
 * codes and are compared one after the other.
 */
#include "features/equipments/presentation/equipment_l10n.h"

#include "l10n/app_localizations.h"

QString EquipmentL10n::statusLabel(const AppLocalizations& l10n, EquipmentStatus status) {
    switch (status) {
        case EquipmentStatus::neuf:
            return l10n.twin(u"Neuf", u"New");
        case EquipmentStatus::bon:
            return l10n.twin(u"Bon", u"Good");
        case EquipmentStatus::moyen:
            return l10n.twin(u"Moyen", u"Fair");
        case EquipmentStatus::mauvais:
            return l10n.twin(u"Mauvais", u"Poor");
        case EquipmentStatus::horsService:
            return l10n.twin(u"Hors service", u"Out of service");
    }
    // Reached only by a value outside the enumerators, which gets an empty label. The switch has
    // no default, so a compiler can warn when a new condition has no case.
    return {};
}

QString EquipmentL10n::warrantyLabel(const AppLocalizations& l10n, WarrantyStatus status) {
    switch (status) {
        case WarrantyStatus::valid:
            return l10n.twin(u"Garantie valide", u"Warranty valid");
        case WarrantyStatus::expiringSoon:
            return l10n.twin(u"Garantie expire bientôt", u"Warranty expiring soon");
        case WarrantyStatus::expired:
            return l10n.twin(u"Garantie expirée", u"Warranty expired");
        case WarrantyStatus::unknown:
            return l10n.twin(u"Garantie non renseignée", u"Warranty not provided");
    }
    return {};
}

// The comparison minds case: "retour" becomes "Retour" or "Return", while "Retour" matches nothing
// and comes back unchanged.
QString EquipmentL10n::movementTypeLabel(const AppLocalizations& l10n, const QString& code) {
    if (code == u"entree") {
        return l10n.twin(u"Entrée", u"In");
    }
    if (code == u"sortie") {
        return l10n.twin(u"Sortie", u"Out");
    }
    if (code == u"transfert") {
        return l10n.twin(u"Transfert", u"Transfer");
    }
    if (code == u"affectation") {
        return l10n.twin(u"Affectation", u"Assignment");
    }
    if (code == u"retour") {
        return l10n.twin(u"Retour", u"Return");
    }
    return code;
}
