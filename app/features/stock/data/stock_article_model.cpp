/*
 * Converts a stock article between the server's JSON and the domain type. On reading, texts go
 * through one field reader that is asked for its verdict once at the end, while numbers and flags
 * go straight through the StockReads helpers.
 */
#include "features/stock/data/stock_article_model.h"

#include "core/json/field_reader.h"
#include "features/stock/data/stock_reads.h"

std::optional<StockArticle> StockArticleModel::fromJson(const JsonValue& json) {
    using R = StockReads;
    FieldReader fields(json);
    StockArticle a;
    a.id = R::optionalInt(json["id"]);
    a.magasinId = R::intOrZero(json["magasin_id"]);
    // Given a fallback because the label is not optional in the article, unlike the other texts.
    a.libelle = fields.text("libelle", QString());
    a.reference = fields.text("reference");
    a.categorie = fields.text("categorie");
    a.quantiteActuelle = R::real(json["quantite_actuelle"]);
    a.quantiteMinimale = R::optionalReal(json["quantite_minimale"]);
    a.prixUnitaire = R::optionalReal(json["prix_unitaire"]);
    a.fournisseurId = R::optionalInt(json["fournisseur_id"]);
    a.emplacement = fields.text("emplacement");
    a.description = fields.text("description");
    a.estActif = R::flag(json["est_actif"]);
    // Dates are first read as text, so they too count in the reader's verdict.
    a.createdAt = R::date(fields.text("created_at"));
    a.updatedAt = R::date(fields.text("updated_at"));
    a.magasin = fields.text("magasin");
    a.fournisseur = fields.text("fournisseur");
    // Must stay after the last text read, or a bad field read later would go unnoticed.
    if (!fields.ok()) {
        return std::nullopt;
    }
    return a;
}

QJsonObject StockArticleModel::toJson(const StockArticle& a) {
    using namespace Qt::Literals::StringLiterals;
    QJsonObject json;
    StockReads::insertIf(json, "id"_L1, a.id);
    json.insert("magasin_id"_L1, a.magasinId);
    json.insert("libelle"_L1, a.libelle);
    StockReads::insertIf(json, "reference"_L1, a.reference);
    StockReads::insertIf(json, "categorie"_L1, a.categorie);
    // Written without a condition, so a stock of 0 is sent as 0 and not left out.
    json.insert("quantite_actuelle"_L1, a.quantiteActuelle);
    StockReads::insertIf(json, "quantite_minimale"_L1, a.quantiteMinimale);
    StockReads::insertIf(json, "prix_unitaire"_L1, a.prixUnitaire);
    StockReads::insertIf(json, "fournisseur_id"_L1, a.fournisseurId);
    StockReads::insertIf(json, "emplacement"_L1, a.emplacement);
    StockReads::insertIf(json, "description"_L1, a.description);
    json.insert("est_actif"_L1, a.estActif);
    return json;
}
