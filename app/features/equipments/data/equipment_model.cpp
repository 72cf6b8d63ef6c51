#include "features/equipments/data/equipment_model.h"

#include "core/json/json_value.h"

#include <QJsonArray>

namespace {

// Reads one object's keys and remembers whether any text key held something else than text.
class Reader {
  public:
    explicit Reader(const JsonValue& json) : json_(json) {}

    bool malformed() const { return malformed_; }

    std::optional<int> id(std::string_view key) const {
        const JsonValue value = json_[key];
        if (value.isAbsent()) {
            return std::nullopt;
        }
        if (value.isInteger()) {
            return value.integer();
        }
        bool ok = false;
        const int parsed = value.text().toInt(&ok);
        return ok ? std::optional<int>(parsed) : std::nullopt;
    }

    std::optional<QString> optionalText(std::string_view key) {
        const JsonValue value = json_[key];
        if (value.isAbsent()) {
            return std::nullopt;
        }
        if (!value.isText()) {
            malformed_ = true;
            return std::nullopt;
        }
        return value.string();
    }

    QString text(std::string_view key, const QString& fallback = QString()) {
        return optionalText(key).value_or(fallback);
    }

    const JsonValue& json() const { return json_; }

  private:
    const JsonValue& json_;
    bool malformed_ = false;
};

void put(QJsonObject& object, const char* key, const std::optional<int>& value) {
    if (value) {
        object.insert(QLatin1String(key), *value);
    }
}

void put(QJsonObject& object, const char* key, const std::optional<QString>& value) {
    if (value) {
        object.insert(QLatin1String(key), *value);
    }
}

}  // namespace

std::optional<QDateTime> EquipmentModel::readDate(const QString& raw) {
    QString text = raw.trimmed();
    if (text.size() < 10) {
        return std::nullopt;
    }
    if (text.size() == 10) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid()) {
            return std::nullopt;
        }
        return QDateTime(day, QTime(0, 0));
    }
    if (text.at(10) == u' ') {
        text[10] = u'T';
    }
    if (text.at(10) != u'T') {
        return std::nullopt;
    }
    const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid()) {
        return std::nullopt;
    }
    return at;
}

std::optional<EquipmentMovementModel> EquipmentMovementModel::fromJson(const JsonValue& json) {
    Reader r(json);
    EquipmentMovementModel m;
    m.id = r.id("id");
    m.equipementId = r.id("equipement_id").value_or(0);
    m.type = r.text("type");
    m.structureSource = r.optionalText("structure_source");
    m.structureDestination = r.optionalText("structure_destination");
    m.responsableId = r.id("responsable_id");
    m.responsableNom = r.optionalText("responsable_nom");
    m.responsablePrenom = r.optionalText("responsable_prenom");
    m.dateMouvement = r.text("date_mouvement");
    m.motif = r.optionalText("motif");
    m.reference = r.optionalText("reference");
    if (r.malformed()) {
        return std::nullopt;
    }
    return m;
}

QJsonObject EquipmentMovementModel::toJson() const {
    QJsonObject o{{QStringLiteral("equipement_id"), equipementId},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("date_mouvement"), dateMouvement}};
    put(o, "structure_source", structureSource);
    put(o, "structure_destination", structureDestination);
    put(o, "responsable_id", responsableId);
    put(o, "motif", motif);
    put(o, "reference", reference);
    return o;
}

EquipmentMovement EquipmentMovementModel::toEntity(const QDateTime& now) const {
    return EquipmentMovement{.id = id,
                             .equipementId = equipementId,
                             .type = type,
                             .structureSource = structureSource,
                             .structureDestination = structureDestination,
                             .responsableId = responsableId,
                             .responsableNom = responsableNom,
                             .responsablePrenom = responsablePrenom,
                             .dateMouvement = EquipmentModel::readDate(dateMouvement).value_or(now),
                             .motif = motif,
                             .reference = reference};
}

std::optional<EquipmentModel> EquipmentModel::fromJson(const JsonValue& json) {
    Reader r(json);
    EquipmentModel m;
    Equipment& e = m.fields;
    e.id = r.id("id");
    e.categorieId = r.id("categorie_id").value_or(0);
    e.fournisseurId = r.id("fournisseur_id");
    e.regionId = r.id("region_id");
    e.structureId = r.id("structure_id");
    e.serviceId = r.id("service_id");
    e.numeroInventaire = r.text("numero_inventaire");
    e.numeroSerie = r.optionalText("numero_serie");
    e.marque = r.text("marque");
    e.modele = r.text("modele");
    m.etat = r.text("etat", QStringLiteral("bon"));
    m.dateAcquisition = r.optionalText("date_acquisition");
    e.garantieJours = r.id("garantie_jours");
    m.garantieFin = r.optionalText("garantie_fin");
    const JsonValue value = json["valeur_achat"];
    e.valeurAchat = value.isAbsent() ? std::nullopt : value.number();
    e.serviceUtilisateur = r.optionalText("service_utilisateur");
    e.responsableId = r.id("responsable_id");
    e.photoUrl = r.optionalText("photo_url");
    e.emplacement = r.optionalText("emplacement");
    e.description = r.optionalText("description");
    // Active unless the server says otherwise with false or 0 (text counts as not active).
    const JsonValue actif = json["est_actif"];
    e.estActif = actif.isAbsent() || (actif.isBool() && actif.boolean().value_or(false)) ||
                 (actif.isNumber() && actif.number() == 1.0);
    e.categorie = r.optionalText("categorie");
    m.categorieIcone = r.optionalText("categorie_icone");
    e.fournisseur = r.optionalText("fournisseur");
    e.fournisseurTelephone = r.optionalText("fournisseur_telephone");
    e.fournisseurEmail = r.optionalText("fournisseur_email");
    e.region = r.optionalText("region");
    e.structure = r.optionalText("structure");
    e.service = r.optionalText("service");
    e.serviceCode = r.optionalText("service_code");
    e.agentQeltNom = r.optionalText("agent_qelt_nom");
    e.agentQeltContact = r.optionalText("agent_qelt_contact");
    e.agentQeltEmail = r.optionalText("agent_qelt_email");
    if (r.malformed()) {
        return std::nullopt;
    }
    for (const JsonValue& element : json["mouvements"]) {
        if (!element.isObject()) {
            continue;
        }
        std::optional<EquipmentMovementModel> movement = EquipmentMovementModel::fromJson(element);
        if (!movement) {
            return std::nullopt;
        }
        m.mouvements.append(std::move(*movement));
    }
    return m;
}

QJsonObject EquipmentModel::toJson() const {
    const Equipment& e = fields;
    QJsonObject o{{QStringLiteral("categorie_id"), e.categorieId},
                  {QStringLiteral("numero_inventaire"), e.numeroInventaire},
                  {QStringLiteral("marque"), e.marque},
                  {QStringLiteral("modele"), e.modele},
                  {QStringLiteral("etat"), etat},
                  {QStringLiteral("est_actif"), e.estActif}};
    put(o, "id", e.id);
    put(o, "fournisseur_id", e.fournisseurId);
    put(o, "region_id", e.regionId);
    put(o, "structure_id", e.structureId);
    put(o, "service_id", e.serviceId);
    put(o, "numero_serie", e.numeroSerie);
    put(o, "date_acquisition", dateAcquisition);
    put(o, "garantie_jours", e.garantieJours);
    put(o, "garantie_fin", garantieFin);
    if (e.valeurAchat) {
        o.insert(QStringLiteral("valeur_achat"), *e.valeurAchat);
    }
    put(o, "service_utilisateur", e.serviceUtilisateur);
    put(o, "responsable_id", e.responsableId);
    put(o, "photo_url", e.photoUrl);
    put(o, "emplacement", e.emplacement);
    put(o, "description", e.description);
    return o;
}

Equipment EquipmentModel::toEntity(const QDateTime& now) const {
    Equipment e = fields;
    e.etat = equipmentStatusFromValue(etat);
    e.dateAcquisition = dateAcquisition ? readDate(*dateAcquisition) : std::nullopt;
    e.garantieFin = garantieFin ? readDate(*garantieFin) : std::nullopt;
    e.mouvements.clear();
    for (const EquipmentMovementModel& movement : mouvements) {
        e.mouvements.append(movement.toEntity(now));
    }
    return e;
}

int equipmentLookupInteger(const JsonValue& value) {
    if (value.isInteger()) {
        return value.integer().value_or(0);
    }
    bool ok = false;
    const int parsed = value.text().toInt(&ok);
    return ok ? parsed : 0;
}

std::optional<EquipmentCategoryModel> EquipmentCategoryModel::fromJson(const JsonValue& json) {
    Reader r(json);
    EquipmentCategoryModel m;
    m.id = equipmentLookupInteger(json["id"]);
    m.libelle = r.text("libelle");
    m.description = r.optionalText("description");
    m.icone = r.optionalText("icone");
    const JsonValue actif = json["actif"];
    m.actif = (actif.isBool() && actif.boolean().value_or(false)) ||
              (actif.isNumber() && actif.number() == 1.0);
    m.equipementsCount = equipmentLookupInteger(json["equipements_count"]);
    if (r.malformed()) {
        return std::nullopt;
    }
    return m;
}
