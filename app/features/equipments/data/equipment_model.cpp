/*
 * Converts equipment, movements and categories from the server's JSON into model structs, writes
 * equipment and movements back, and turns those two into domain entities. Texts go through a
 * FieldReader whose state is checked once after the reads, while whole numbers bypass it and fall
 * back to none or 0. The condition and the dates stay as text in the models until toEntity, so
 * toJson writes them back in the form they were read. The caller passes in the current time, which
 * stands in for unreadable movement dates.
 */
#include "features/equipments/data/equipment_model.h"

#include "core/json/field_reader.h"
#include "core/json/json_value.h"

#include <QJsonArray>

namespace {

// An id or a count as the server may write it: an integer, or text holding one; anything else is
// none. Looser than FieldReader's whole numbers, on purpose: the server sends both.
std::optional<int> lenientWhole(const JsonValue& value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    if (value.isInteger()) {
        return value.integer();
    }
    // Text must be a whole number in full: "12" gives 12, while "12.5" and "abc" give none.
    bool ok = false;
    const int parsed = value.text().toInt(&ok);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

// An empty optional leaves its key out altogether; it is not written as null.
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

// The length picks the format: exactly 10 characters is a date alone, and anything longer needs a
// separator at index 10. "2024-03-05" becomes midnight of that day, and "2024-03-05 14:30:00" is
// parsed after its blank is turned into "T".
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
    // Shorter texts have already returned, so index 10 exists.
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
    FieldReader r(json);
    EquipmentMovementModel m;
    m.id = lenientWhole(json["id"]);
    // A missing or unreadable equipment id becomes 0 and does not reject the movement.
    m.equipementId = lenientWhole(json["equipement_id"]).value_or(0);
    m.type = r.text("type", QString());
    m.structureSource = r.text("structure_source");
    m.structureDestination = r.text("structure_destination");
    m.responsableId = lenientWhole(json["responsable_id"]);
    m.responsableNom = r.text("responsable_nom");
    m.responsablePrenom = r.text("responsable_prenom");
    m.dateMouvement = r.text("date_mouvement", QString());
    m.motif = r.text("motif");
    m.reference = r.text("reference");
    // One check covers the texts read above. The numbers are read from the JSON directly and so
    // cannot make this fail.
    if (!r.ok()) {
        return std::nullopt;
    }
    return m;
}

// The equipment id, the type and the date are written even when they are 0 or empty. The
// movement's own id and the names of the person responsible are left out.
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
    FieldReader r(json);
    EquipmentModel m;
    Equipment& e = m.fields;
    e.id = lenientWhole(json["id"]);
    e.categorieId = lenientWhole(json["categorie_id"]).value_or(0);
    e.fournisseurId = lenientWhole(json["fournisseur_id"]);
    e.regionId = lenientWhole(json["region_id"]);
    e.structureId = lenientWhole(json["structure_id"]);
    e.serviceId = lenientWhole(json["service_id"]);
    e.numeroInventaire = r.text("numero_inventaire", QString());
    e.numeroSerie = r.text("numero_serie");
    e.marque = r.text("marque", QString());
    e.modele = r.text("modele", QString());
    // The condition defaults to "bon", the same value the struct starts with.
    m.etat = r.text("etat", QStringLiteral("bon"));
    m.dateAcquisition = r.text("date_acquisition");
    e.garantieJours = lenientWhole(json["garantie_jours"]);
    m.garantieFin = r.text("garantie_fin");
    const JsonValue value = json["valeur_achat"];
    e.valeurAchat = value.isAbsent() ? std::nullopt : value.number();
    e.serviceUtilisateur = r.text("service_utilisateur");
    e.responsableId = lenientWhole(json["responsable_id"]);
    e.photoUrl = r.text("photo_url");
    e.emplacement = r.text("emplacement");
    e.description = r.text("description");
    // Active unless the server says otherwise with false or 0 (text counts as not active).
    const JsonValue actif = json["est_actif"];
    // Among numbers only 1 counts as active, so 2 reads as not active just as 0 does.
    e.estActif = actif.isAbsent() || (actif.isBool() && actif.boolean().value_or(false)) ||
                 (actif.isNumber() && actif.number() == 1.0);
    e.categorie = r.text("categorie");
    m.categorieIcone = r.text("categorie_icone");
    e.fournisseur = r.text("fournisseur");
    e.fournisseurTelephone = r.text("fournisseur_telephone");
    e.fournisseurEmail = r.text("fournisseur_email");
    e.region = r.text("region");
    e.structure = r.text("structure");
    e.service = r.text("service");
    e.serviceCode = r.text("service_code");
    e.agentQeltNom = r.text("agent_qelt_nom");
    e.agentQeltContact = r.text("agent_qelt_contact");
    e.agentQeltEmail = r.text("agent_qelt_email");
    if (!r.ok()) {
        return std::nullopt;
    }
    for (const JsonValue& element : json["mouvements"]) {
        // Entries that are not objects are skipped, but an object with a malformed text rejects
        // the whole equipment, not just that movement.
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

// The condition and both dates come from the model's own text members, not from their counterparts
// in fields, so changing those in fields has no effect on what is written. The six keys listed
// first are always present; the others appear only when they hold a value.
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
    // The put helpers cover whole numbers and texts; the purchase value is neither, so it is
    // written by hand under the same rule.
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

// Starts from a copy of fields and then sets what the model keeps apart: the condition, the dates
// and the movements. An unreadable acquisition or warranty date becomes none; `now` is used only
// for the movements.
Equipment EquipmentModel::toEntity(const QDateTime& now) const {
    Equipment e = fields;
    e.etat = equipmentStatuses.fromWire(etat);
    e.dateAcquisition = dateAcquisition ? readDate(*dateAcquisition) : std::nullopt;
    e.garantieFin = garantieFin ? readDate(*garantieFin) : std::nullopt;
    // Ensures the entity holds just the movements converted below, even if fields already had
    // some.
    e.mouvements.clear();
    for (const EquipmentMovementModel& movement : mouvements) {
        e.mouvements.append(movement.toEntity(now));
    }
    return e;
}

// A result of 0 may mean a real 0, a missing value or an unreadable one; callers cannot tell these
// apart.
int equipmentLookupInteger(const JsonValue& value) {
    return lenientWhole(value).value_or(0);
}

std::optional<EquipmentCategoryModel> EquipmentCategoryModel::fromJson(const JsonValue& json) {
    FieldReader r(json);
    EquipmentCategoryModel m;
    m.id = equipmentLookupInteger(json["id"]);
    m.libelle = r.text("libelle", QString());
    m.description = r.text("description");
    m.icone = r.text("icone");
    const JsonValue actif = json["actif"];
    // Unlike for equipment, a missing key here means not active: only true or the number 1 makes a
    // category active.
    m.actif = (actif.isBool() && actif.boolean().value_or(false)) ||
              (actif.isNumber() && actif.number() == 1.0);
    m.equipementsCount = equipmentLookupInteger(json["equipements_count"]);
    if (!r.ok()) {
        return std::nullopt;
    }
    return m;
}
