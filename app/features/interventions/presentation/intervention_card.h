#pragma once

#include "features/interventions/domain/intervention.h"
#include "shared/components/list_card.h"

class AppLocalizations;

// One intervention as a card of the narrow list: its type and status chips, the description, the
// planned day (and start time), the technician (and structure), and, only when there is a
// duration or a rating, a fifth line with them, the rating in its colour.
class InterventionCard {
  public:
    static ListCard content(const AppLocalizations& l10n, const Intervention& intervention);
    // "dd/MM/yyyy", or none.
    static QString day(const Intervention& intervention);
};
