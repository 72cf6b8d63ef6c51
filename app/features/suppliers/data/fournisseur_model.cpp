/*
 * Converts a supplier between its JSON object and the domain entity. Reading is strict and yields
 * nothing as soon as the object cannot be trusted to mean what it says, while writing leaves unset
 * values out instead of sending nulls.
 */
#include "features/suppliers/data/fournisseur_model.h"

#include "core/json/field_reader.h"
#include "core/json/json_value.h"

std::optional<FournisseurModel> FournisseurModel::fromJson(const JsonValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    Fournisseur f;
    // An absent id is accepted and leaves the entity without one; an id that is there must be an
    // integer that can be read, or the whole object is refused.
    const JsonValue id = json["id"];
    if (!id.isAbsent()) {
        if (!id.isInteger() || !id.integer()) {
            return std::nullopt;
        }
        f.id = id.integer();
    }
    // The reader remembers a failed field, so the values are collected first and ok() is asked
    // once, after the last read.
    FieldReader fields(json);
    f.nom = fields.text("nom").value_or(QString());
    f.contact = fields.text("contact");
    f.telephone = fields.text("telephone");
    f.email = fields.text("email");
    f.adresse = fields.text("adresse");
    f.notes = fields.text("notes");
    f.siret = fields.text("siret");
    f.equipementsCount = fields.whole("equipements_count").value_or(0);
    // A list or an object for the flag leaves the supplier active rather than unreadable.
    const JsonValue actif = json["actif"];
    // The short circuit matters: for a list or an object activeFlag() is not called, so the reader
    // has no failure to record.
    f.actif = actif.isArray() || actif.isObject() || fields.activeFlag("actif");
    if (!fields.ok()) {
        return std::nullopt;
    }
    return FournisseurModel(std::move(f));
}

QJsonObject FournisseurModel::toJson() const {
    QJsonObject out;
    const Fournisseur& f = fournisseur_;
    if (f.id) {
        out.insert(QStringLiteral("id"), *f.id);
    }
    out.insert(QStringLiteral("nom"), f.nom);
    // The table holds pointers to the optionals of f, so nothing is copied; below, *value is the
    // optional and **value its text.
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"contact", &f.contact}, {"telephone", &f.telephone}, {"email", &f.email},
        {"adresse", &f.adresse}, {"notes", &f.notes},         {"siret", &f.siret}};
    for (const auto& [key, value] : texts) {
        if (*value) {
            out.insert(QLatin1String(key), **value);
        }
    }
    out.insert(QStringLiteral("actif"), f.actif);
    return out;
}
