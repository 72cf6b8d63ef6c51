#pragma once

#include <QDateTime>
#include <QString>

#include <array>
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

struct SoftwareCategories {
    static constexpr std::array kAll{SoftwareCategory::korvane,     SoftwareCategory::systeme,
                                     SoftwareCategory::reseaux,     SoftwareCategory::securite,
                                     SoftwareCategory::bureautique, SoftwareCategory::developpement,
                                     SoftwareCategory::maintenance};

    static QString wireValue(SoftwareCategory category);
    // The category whose name is exactly `value` (case and accents included); `systeme` else.
    static SoftwareCategory fromValue(const QString& value);
};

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
