#include "features/stock/data/stock_mouvement_model.h"

#include "features/stock/data/stock_reads.h"

std::optional<StockMouvement> StockMouvementModel::fromJson(const JsonValue& json) {
    using R = StockReads;
    bool ok = true;
    StockMouvement m;
    m.id = R::optionalInt(json["id"]);
    m.articleId = R::intOrZero(json["article_id"]);
    m.type = R::textOrEmpty(json["type"], ok);
    m.quantite = R::real(json["quantite"]);
    m.stockAvant = R::real(json["stock_avant"]);
    m.stockApres = R::real(json["stock_apres"]);
    m.magasinSourceId = R::optionalInt(json["magasin_source_id"]);
    m.magasinDestinationId = R::optionalInt(json["magasin_destination_id"]);
    m.maintenanceId = R::optionalInt(json["maintenance_id"]);
    m.realisePar = R::optionalInt(json["realise_par"]);
    m.referenceDocument = R::text(json["reference_document"], ok);
    m.notes = R::text(json["notes"], ok);
    m.createdAt = R::date(R::text(json["created_at"], ok));
    m.article = R::text(json["article"], ok);
    m.articleReference = R::text(json["article_reference"], ok);
    m.magasinSource = R::text(json["magasin_source"], ok);
    m.magasinDestination = R::text(json["magasin_destination"], ok);
    m.realiseParNom = R::text(json["realise_par_nom"], ok);
    if (!ok) {
        return std::nullopt;
    }
    return m;
}

QJsonObject StockMouvementModel::toJson(const StockMouvement& m) {
    using namespace Qt::Literals::StringLiterals;
    QJsonObject json;
    json.insert("article_id"_L1, m.articleId);
    json.insert("type"_L1, m.type);
    json.insert("quantite"_L1, m.quantite);
    StockReads::insertIf(json, "magasin_source_id"_L1, m.magasinSourceId);
    StockReads::insertIf(json, "magasin_destination_id"_L1, m.magasinDestinationId);
    StockReads::insertIf(json, "maintenance_id"_L1, m.maintenanceId);
    StockReads::insertIf(json, "realise_par"_L1, m.realisePar);
    StockReads::insertIf(json, "reference_document"_L1, m.referenceDocument);
    StockReads::insertIf(json, "notes"_L1, m.notes);
    return json;
}
