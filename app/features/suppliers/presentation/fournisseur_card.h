#pragma once

#include "features/suppliers/domain/fournisseur.h"
#include "shared/components/list_card.h"

class AppLocalizations;

// A supplier as a card of the narrow list: the name's initials, the name, the status chip, the
// contact line and the linked-equipment count. Its edit and delete actions are the list's.
struct FournisseurCard {
    static ListCard content(const AppLocalizations& l10n, const Fournisseur& fournisseur);
    // The contact, telephone and e-mail that are set and not blank, joined by " • "; "—" when
    // none is.
    static QString detailsLine(const Fournisseur& fournisseur);
    // "3 équipement(s) lié(s)".
    static QString linkedLine(const AppLocalizations& l10n, const Fournisseur& fournisseur);
};
