/*
 * Maps a stock movement from the server's JSON and back. Reading fills the whole struct first and
 * judges it at the end, on its text fields alone; unreadable numbers and ids fall back to zero or
 * none. Writing sends a smaller set of fields than reading takes in.
 */
#include "features/stock/data/stock_mouvement_model.h"

#include "core/json/field_reader.h"
#include "features/stock/data/stock_reads.h"

std::optional<StockMouvement> StockMouvementModel::fromJson(const JsonValue& json) {
    using R = StockReads;
    FieldReader fields(json);
    StockMouvement m;
    m.id = R::optionalInt(json["id"]);
    // A missing or unreadable article reads as 0, where the other ids read as none.
    m.articleId = R::intOrZero(json["article_id"]);
    m.type = fields.text("type", QString());
    m.quantite = R::real(json["quantite"]);
    m.stockAvant = R::real(json["stock_avant"]);
    m.stockApres = R::real(json["stock_apres"]);
    m.magasinSourceId = R::optionalInt(json["magasin_source_id"]);
    m.magasinDestinationId = R::optionalInt(json["magasin_destination_id"]);
    m.maintenanceId = R::optionalInt(json["maintenance_id"]);
    m.realisePar = R::optionalInt(json["realise_par"]);
    m.referenceDocument = fields.text("reference_document");
    m.notes = fields.text("notes");
    // Two outcomes: a number here fails the whole movement through fields, while text that is no
    // date only leaves createdAt empty.
    m.createdAt = R::date(fields.text("created_at"));
    m.article = fields.text("article");
    m.articleReference = fields.text("article_reference");
    m.magasinSource = fields.text("magasin_source");
    m.magasinDestination = fields.text("magasin_destination");
    m.realiseParNom = fields.text("realise_par_nom");
    if (!fields.ok()) {
        return std::nullopt;
    }
    return m;
}

QJsonObject StockMouvementModel::toJson(const StockMouvement& m) {
    using namespace Qt::Literals::StringLiterals;
    QJsonObject json;
    json.insert("article_id"_L1, m.articleId);
    json.insert("type"_L1, m.type);
    // Sent even when 0, unlike the optional fields below, which are left out when empty.
    json.insert("quantite"_L1, m.quantite);
    StockReads::insertIf(json, "magasin_source_id"_L1, m.magasinSourceId);
    StockReads::insertIf(json, "magasin_destination_id"_L1, m.magasinDestinationId);
    StockReads::insertIf(json, "maintenance_id"_L1, m.maintenanceId);
    StockReads::insertIf(json, "realise_par"_L1, m.realisePar);
    StockReads::insertIf(json, "reference_document"_L1, m.referenceDocument);
    StockReads::insertIf(json, "notes"_L1, m.notes);
    return json;
}
