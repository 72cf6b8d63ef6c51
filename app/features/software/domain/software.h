#pragma once

#include "core/domain/coded_values.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The IT domain of a catalogue entry. On the wire a category is its own name.
enum class SoftwareCategory {
    korvane,
    systeme,
    reseaux,
    securite,
    bureautique,
    developpement,
    maintenance
};

// The categories in the order the catalogue's sections and the form offer them; a name the table
// does not know reads as `systeme`.
inline constexpr CodedValues<SoftwareCategory, 7> softwareCategories{
    {{
        {SoftwareCategory::korvane, u"korvane", u"KORVANE", u"KORVANE", Tone::success},
        {SoftwareCategory::systeme, u"systeme", u"Système & utilitaires", u"System & utilities",
         Tone::info},
        {SoftwareCategory::reseaux, u"reseaux", u"Réseau & connectivité", u"Network & connectivity",
         Tone::progress},
        {SoftwareCategory::securite, u"securite", u"Sécurité", u"Security", Tone::danger},
        {SoftwareCategory::bureautique, u"bureautique", u"Bureautique", u"Office & productivity",
         Tone::accent},
        {SoftwareCategory::developpement, u"developpement", u"Développement & IT",
         u"Development & IT", Tone::caution},
        {SoftwareCategory::maintenance, u"maintenance", u"Maintenance & diagnostic",
         u"Maintenance & diagnostics", Tone::neutral},
    }},
    SoftwareCategory::systeme};

// One tool of the download catalogue: a named direct link with a short description, its domain,
// an icon key, whether it is pinned at the top, its order and whether it is in use.
struct Software {
    std::optional<int> id;  // none before the server stores it
    QString nom;
    std::optional<QString> description;
    QString url;
    SoftwareCategory categorie = SoftwareCategory::systeme;
    std::optional<QString> icone;
    bool enTete = false;
    int ordre = 10;
    bool actif = true;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    bool operator==(const Software&) const = default;
};
