#pragma once

#include "core/data/paginated.h"
#include "core/domain/coded_values.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The article list's alert filter, once: the articles at or under their threshold, or the others
// (the server reads "true" or "false").
enum class StockAlert { enAlerte, normal };

inline constexpr CodedValues<StockAlert, 2> stockAlerts{
    {{
        {StockAlert::enAlerte, u"true", u"En alerte", u"In alert", Tone::danger},
        {StockAlert::normal, u"false", u"Normal", u"Normal", Tone::success},
    }},
    StockAlert::normal};

// One article of a store. Immutable; equal when every field is.
struct StockArticle {
    std::optional<int> id;
    int magasinId = 0;
    QString libelle;
    std::optional<QString> reference;
    std::optional<QString> categorie;
    double quantiteActuelle = 0;
    std::optional<double> quantiteMinimale;  // the alert threshold
    std::optional<double> prixUnitaire;
    std::optional<int> fournisseurId;
    std::optional<QString> emplacement;
    std::optional<QString> description;
    bool estActif = true;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QString> magasin;      // the store's name, as the server joins it
    std::optional<QString> fournisseur;  // the supplier's name, as the server joins it

    bool operator==(const StockArticle&) const = default;

    // At or under its threshold; an article without a threshold never is.
    bool isInAlert() const { return quantiteMinimale && quantiteActuelle <= *quantiteMinimale; }
};

using PaginatedArticles = Paginated<StockArticle>;
