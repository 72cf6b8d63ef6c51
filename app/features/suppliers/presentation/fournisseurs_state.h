#pragma once

#include "features/suppliers/domain/fournisseur.h"

#include <QList>
#include <QString>

#include <optional>

// The supplier directory as the screen sees it: the last list loaded, what runs, the last
// failure's text and the search sent with every load. The counts are over the whole list, not
// over what a status filter shows.
struct FournisseursState {
    QList<Fournisseur> fournisseurs;  // in the server's order
    bool isLoading = false;
    bool isSaving = false;
    std::optional<QString> errorMessage;
    std::optional<QString> search;  // trimmed, never blank

    int totalActifs() const {
        int n = 0;
        for (const Fournisseur& f : fournisseurs) {
            n += f.actif ? 1 : 0;
        }
        return n;
    }
    int totalInactifs() const { return static_cast<int>(fournisseurs.size()) - totalActifs(); }

    bool operator==(const FournisseursState&) const = default;
};
