#pragma once

#include "features/equipments/domain/equipment_status.h"

#include <QString>

class AppLocalizations;

// The equipment screens' labels of their enumerations, French or English after the texts.
class EquipmentL10n {
  public:
    static QString statusLabel(const AppLocalizations& l10n, EquipmentStatus status);
    static QString warrantyLabel(const AppLocalizations& l10n, WarrantyStatus status);
    // The five known codes ("entree", "sortie", "transfert", "affectation", "retour", compared
    // exactly); any other code is shown as it is.
    static QString movementTypeLabel(const AppLocalizations& l10n, const QString& code);
};
