#pragma once

#include "features/structures/domain/structure.h"
#include "shared/components/list_card.h"

class AppLocalizations;

// A structure as a card of the narrow list: the code's initials on the type's colour, the name,
// the agent line ("Aucun agent QELT", or the agent and the agent's contact), the type, status and
// code chips, and the locality and head when known.
struct StructureCard {
    static ListCard content(const AppLocalizations& l10n, const Structure& structure);
    // "Yao Koffi • 07 00 00", the name alone without a contact, or "Aucun agent QELT".
    static QString agentLine(const AppLocalizations& l10n, const Structure& structure);
    // The locality and the head that are set, joined by " • ".
    static QString placeLine(const Structure& structure);
};
