/*
 * Carries a maintenance job and its spare parts between the server's JSON and the domain types.
 * Data comes in through fromJson, which fills a model, and leaves through toEntity for the domain
 * or toJson for the server. The model keeps statuses and dates as text; only toEntity interprets
 * them, so an odd date does not spoil the reading and toJson writes back the text that was
 * received. Reading reports no errors: a number that is missing or unreadable becomes none or a
 * default.
 */
#include "features/maintenances/data/maintenance_model.h"

#include <QJsonArray>

#include <cmath>

namespace {

// An integer as sent, or text holding one; a real (3.0) or anything else is none.
std::optional<int> wholeNumber(const JsonValue& value) {
    if (value.isInteger()) {
        return value.integer();
    }
    if (value.isText()) {
        bool ok = false;
        // " 42 " gives 42, while "3.5", an empty text and "3000000000" (beyond int) leave ok false
        // and give none rather than 0.
        const int parsed = value.string().value_or(QString()).trimmed().toInt(&ok);
        return ok ? std::optional<int>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

// Text fields: the text, or none when absent.
std::optional<QString> optionalText(const JsonValue& value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    return value.text();
}

// A cost or a price: a finite number, or text holding one. "NaN", "Infinity" and overflowing
// texts are unreadable: such a value would break rounding and JSON writing later.
std::optional<double> amount(const JsonValue& value) {
    if (value.isAbsent()) {
        return std::nullopt;
    }
    const std::optional<double> number = value.number();
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// Leaves the key out when there is no value, instead of writing null. The test is on presence, not
// content, so a cost of 0 or an empty text is still written. The key is read as Latin-1, one
// character per byte, so it must be plain ASCII: the two UTF-8 bytes of "ç" would become two wrong
// characters.
template <typename T>
void putIf(QJsonObject& json, const char* key, const std::optional<T>& value) {
    if (value) {
        json.insert(QLatin1String(key), *value);
    }
}

}  // namespace

// fromJson looks for this key first, and toJson writes the receipt number under this one only.
QString MaintenanceModel::receiptKey() {
    return QStringLiteral("numero_reçu");
}

// fromJson writes this same key as a literal in its fallback, so a change of spelling has to be
// made in both places.
QString MaintenanceModel::receiptKeyWithoutCedilla() {
    return QStringLiteral("numero_recu");
}

MaintenancePieceModel MaintenancePieceModel::fromJson(const JsonValue& json) {
    MaintenancePieceModel m;
    m.id = wholeNumber(json["id"]);
    m.maintenanceId = wholeNumber(json["maintenance_id"]);
    m.libelle = json["libelle"].text();
    m.reference = optionalText(json["reference"]);
    const JsonValue quantite = json["quantite"];
    // Absent and unreadable quantities both become 1: "abc" or 2.5 gives 1, "4" gives 4. A
    // readable value is not checked for range, so 0 stays 0.
    m.quantite = quantite.isAbsent() ? 1 : wholeNumber(quantite).value_or(1);
    m.prixUnitaire = amount(json["prix_unitaire"]);
    m.fournisseur = optionalText(json["fournisseur"]);
    return m;
}

QJsonObject MaintenancePieceModel::toJson() const {
    QJsonObject json;
    putIf(json, "id", id);
    putIf(json, "maintenance_id", maintenanceId);
    json.insert(QStringLiteral("libelle"), libelle);
    putIf(json, "reference", reference);
    json.insert(QStringLiteral("quantite"), quantite);
    putIf(json, "prix_unitaire", prixUnitaire);
    putIf(json, "fournisseur", fournisseur);
    return json;
}

MaintenancePiece MaintenancePieceModel::toEntity() const {
    // The values are matched by position. Neighbours such as id and maintenanceId have the same
    // type, so swapping two of them would still compile and silently mix them up; keep this order
    // in step with MaintenancePiece.
    return MaintenancePiece{id,       maintenanceId, libelle,    reference,
                            quantite, prixUnitaire,  fournisseur};
}

MaintenanceModel MaintenanceModel::fromJson(const JsonValue& json) {
    MaintenanceModel m;
    m.id = wholeNumber(json["id"]);
    const JsonValue equipement = json["equipement_id"];
    // 0 stands for "no equipment given", as this field is not optional. toJson always writes it,
    // so a job read without the key is written back with 0.
    m.equipementId = equipement.isAbsent() ? 0 : wholeNumber(equipement).value_or(0);
    m.technicienId = wholeNumber(json["technicien_id"]);
    m.deposantNom = json["deposant_nom"].text();
    m.deposantService = optionalText(json["deposant_service"]);
    m.deposantTelephone = optionalText(json["deposant_telephone"]);
    m.descriptionPanne = json["description_panne"].text();
    m.diagnostic = optionalText(json["diagnostic"]);
    m.piecesRemplacees = optionalText(json["pieces_remplacees"]);
    // The defaults apply only when the key is absent. A text that is sent, even an unknown one, is
    // kept as it is and interpreted later by toEntity.
    m.statut = optionalText(json["statut"]).value_or(QStringLiteral("recu"));
    m.priorite = optionalText(json["priorite"]).value_or(QStringLiteral("normale"));
    m.dateReception = optionalText(json["date_reception"]);
    m.dateDebut = optionalText(json["date_debut"]);
    m.dateFin = optionalText(json["date_fin"]);
    m.dateRemise = optionalText(json["date_remise"]);
    m.cout = amount(json["cout"]);
    m.notes = optionalText(json["notes"]);
    // A string_view does not own its bytes, so the UTF-8 form of the key needs a named variable
    // that outlives the lookup. The size is counted in bytes: "numero_reçu" has 11 characters but
    // 12 bytes.
    const QByteArray cedilla = receiptKey().toUtf8();
    m.numeroRecu = optionalText(json[std::string_view(cedilla.constData(), cedilla.size())]);
    // The spelling with the cedilla wins when both keys are there. An empty text under it counts
    // as present and stops the fallback.
    if (!m.numeroRecu) {
        m.numeroRecu = optionalText(json["numero_recu"]);
    }
    m.qrCode = optionalText(json["qr_code"]);
    for (const JsonValue& piece : json["pieces"]) {
        // An element that is not an object is dropped without failing the job: an array of two
        // objects and a bare number gives two parts, in the order sent.
        if (piece.isObject()) {
            m.pieces.append(MaintenancePieceModel::fromJson(piece));
        }
    }
    m.marque = optionalText(json["marque"]);
    m.modele = optionalText(json["modele"]);
    m.numeroInventaire = optionalText(json["numero_inventaire"]);
    m.numeroSerie = optionalText(json["numero_serie"]);
    m.technicienNom = optionalText(json["technicien_nom"]);
    m.technicienPrenom = optionalText(json["technicien_prenom"]);
    m.technicienEmail = optionalText(json["technicien_email"]);
    m.technicienTelephone = optionalText(json["technicien_telephone"]);
    m.structureId = wholeNumber(json["structure_id"]);
    m.agentQeltNom = optionalText(json["agent_qelt_nom"]);
    m.agentQeltContact = optionalText(json["agent_qelt_contact"]);
    m.agentQeltEmail = optionalText(json["agent_qelt_email"]);
    return m;
}

// Not the full inverse of fromJson: a job that had parts, equipment details or technician names
// comes back without them after a round trip, and so compares unequal to the original.
QJsonObject MaintenanceModel::toJson() const {
    QJsonObject json;
    putIf(json, "id", id);
    json.insert(QStringLiteral("equipement_id"), equipementId);
    putIf(json, "technicien_id", technicienId);
    json.insert(QStringLiteral("deposant_nom"), deposantNom);
    putIf(json, "deposant_service", deposantService);
    putIf(json, "deposant_telephone", deposantTelephone);
    json.insert(QStringLiteral("description_panne"), descriptionPanne);
    putIf(json, "diagnostic", diagnostic);
    putIf(json, "pieces_remplacees", piecesRemplacees);
    json.insert(QStringLiteral("statut"), statut);
    json.insert(QStringLiteral("priorite"), priorite);
    putIf(json, "date_reception", dateReception);
    putIf(json, "date_debut", dateDebut);
    putIf(json, "date_fin", dateFin);
    putIf(json, "date_remise", dateRemise);
    putIf(json, "cout", cout);
    putIf(json, "notes", notes);
    // Inserted directly because putIf would misread the non-ASCII key.
    if (numeroRecu) {
        json.insert(receiptKey(), *numeroRecu);
    }
    putIf(json, "qr_code", qrCode);
    putIf(json, "structure_id", structureId);
    putIf(json, "agent_qelt_nom", agentQeltNom);
    putIf(json, "agent_qelt_contact", agentQeltContact);
    putIf(json, "agent_qelt_email", agentQeltEmail);
    return json;
}

std::optional<QDateTime> MaintenanceModel::parseDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    QString t = *text;
    // "2025-03-07 14:30:00" has its space at index 10 and becomes "2025-03-07T14:30:00". The size
    // test comes first because at(10) needs at least 11 characters.
    if (t.size() > 10 && t.at(10) == QLatin1Char(' ')) {
        t[10] = QLatin1Char('T');
    }
    // Exactly ten characters can only be a bare day. It is parsed as a date and set to local
    // midnight; an impossible day such as "2025-02-30" gives none.
    if (t.size() == 10) {
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (!day.isValid()) {
            return std::nullopt;
        }
        return QDateTime(day, QTime(0, 0), Qt::LocalTime);
    }
    // A text without a zone is taken as local time; one ending in "Z" or an offset keeps that
    // meaning.
    const QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

Maintenance MaintenanceModel::toEntity() const {
    Maintenance e;
    e.id = id;
    e.equipementId = equipementId;
    e.technicienId = technicienId;
    e.deposantNom = deposantNom;
    e.deposantService = deposantService;
    e.deposantTelephone = deposantTelephone;
    e.descriptionPanne = descriptionPanne;
    e.diagnostic = diagnostic;
    e.piecesRemplacees = piecesRemplacees;
    e.statut = MaintenanceStatuses::fromValue(statut);
    e.priorite = MaintenancePriorities::fromValue(priorite);
    // An unreadable date becomes none here, just like a missing one, so the entity cannot tell the
    // two apart. The raw text is still in the model.
    e.dateReception = parseDate(dateReception);
    e.dateDebut = parseDate(dateDebut);
    e.dateFin = parseDate(dateFin);
    e.dateRemise = parseDate(dateRemise);
    e.cout = cout;
    e.notes = notes;
    e.numeroRecu = numeroRecu;
    e.qrCode = qrCode;
    e.pieces.reserve(pieces.size());
    for (const MaintenancePieceModel& piece : pieces) {
        e.pieces.append(piece.toEntity());
    }
    e.marque = marque;
    e.modele = modele;
    e.numeroInventaire = numeroInventaire;
    e.numeroSerie = numeroSerie;
    e.technicienNom = technicienNom;
    e.technicienPrenom = technicienPrenom;
    e.technicienEmail = technicienEmail;
    e.technicienTelephone = technicienTelephone;
    e.structureId = structureId;
    e.agentQeltNom = agentQeltNom;
    e.agentQeltContact = agentQeltContact;
    e.agentQeltEmail = agentQeltEmail;
    return e;
}
