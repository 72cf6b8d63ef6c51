#pragma once

#include <QString>

#include <optional>

// A firm equipment is bought from. `equipementsCount` comes from the server and is never sent
// back.
struct Fournisseur {
    std::optional<int> id;  // none before the server stores it
    QString nom;
    std::optional<QString> contact;
    std::optional<QString> telephone;
    std::optional<QString> email;
    std::optional<QString> adresse;
    std::optional<QString> notes;
    std::optional<QString> siret;
    bool actif = true;
    int equipementsCount = 0;

    bool operator==(const Fournisseur&) const = default;
};
