/*
 * Maps a store from the server's JSON and back. Text fields go through one FieldReader, which
 * gathers their verdict, while an unreadable id or date text leaves its field empty and does not
 * fail the store.
 */
#include "features/stock/data/stock_magasin_model.h"

#include "core/json/field_reader.h"
#include "features/stock/data/stock_reads.h"

std::optional<StockMagasin> StockMagasinModel::fromJson(const JsonValue& json) {
    using R = StockReads;
    FieldReader fields(json);
    StockMagasin m;
    m.id = R::optionalInt(json["id"]);
    m.libelle = fields.text("libelle", QString());
    m.regionId = R::optionalInt(json["region_id"]);
    m.adresse = fields.text("adresse");
    m.responsableId = R::optionalInt(json["responsable_id"]);
    m.estActif = R::flag(json["est_actif"]);
    m.createdAt = R::date(fields.text("created_at"));
    m.region = fields.text("region");
    m.responsable = fields.text("responsable");
    // Asked once, after the last text read: a text field read below this line would escape the
    // check.
    if (!fields.ok()) {
        return std::nullopt;
    }
    return m;
}

// created_at, region and responsable are read but not sent back.
QJsonObject StockMagasinModel::toJson(const StockMagasin& m) {
    using namespace Qt::Literals::StringLiterals;
    QJsonObject json;
    StockReads::insertIf(json, "id"_L1, m.id);
    json.insert("libelle"_L1, m.libelle);
    StockReads::insertIf(json, "region_id"_L1, m.regionId);
    StockReads::insertIf(json, "adresse"_L1, m.adresse);
    StockReads::insertIf(json, "responsable_id"_L1, m.responsableId);
    json.insert("est_actif"_L1, m.estActif);
    return json;
}
