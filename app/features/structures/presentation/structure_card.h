#pragma once

#include "features/structures/domain/structure.h"
#include "shared/components/list_card.h"
#include "shared/components/list_cell.h"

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

    // The table's cells of the same: the agent and the contact on two lines, the type's chip, and
    // a value the column shows as "—" when it is blank.
    static ListTwoLine agentLines(const Structure& structure);
    static ListChip typeChip(const Structure& structure);
    static QString orDash(const std::optional<QString>& text);
};
