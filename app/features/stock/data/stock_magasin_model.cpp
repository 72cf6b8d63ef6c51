#include "features/stock/data/stock_magasin_model.h"

#include "features/stock/data/stock_reads.h"

std::optional<StockMagasin> StockMagasinModel::fromJson(const JsonValue& json) {
    using R = StockReads;
    bool ok = true;
    StockMagasin m;
    m.id = R::optionalInt(json["id"]);
    m.libelle = R::textOrEmpty(json["libelle"], ok);
    m.regionId = R::optionalInt(json["region_id"]);
    m.adresse = R::text(json["adresse"], ok);
    m.responsableId = R::optionalInt(json["responsable_id"]);
    m.estActif = R::flag(json["est_actif"]);
    m.createdAt = R::date(R::text(json["created_at"], ok));
    m.region = R::text(json["region"], ok);
    m.responsable = R::text(json["responsable"], ok);
    if (!ok) {
        return std::nullopt;
    }
    return m;
}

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
