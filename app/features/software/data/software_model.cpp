/*
 * Turns the JSON of a catalogue entry into a `Software` and back. Reading runs in two stages: the
 * texts go through one `FieldReader`, whose verdict can refuse the whole object, then the id,
 * flags, order and dates go through helpers that fall back to none, false or a default. Writing
 * starts from the entity alone, so it does not keep the form in which a value arrived.
 */
#include "features/software/data/software_model.h"

#include "core/json/field_reader.h"
#include "core/json/json_value.h"

namespace {

// A missing or unreadable date gives none, so a malformed date empties its field without refusing
// the entry.
std::optional<QDateTime> dateOf(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!date.isValid()) {
        date = QDateTime::fromString(*text, Qt::ISODate);
    }
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

}  // namespace

std::optional<int> SoftwareModel::wholeOf(const JsonValue& value) {
    if (value.isInteger()) {
        return value.integer();
    }
    // The whole text has to be a decimal number that fits an int: "12" gives 12, "12a" gives none.
    bool ok = false;
    const int read = value.text().toInt(&ok, 10);
    return ok ? std::optional<int>(read) : std::nullopt;
}

bool SoftwareModel::oneOrTrue(const JsonValue& value) {
    if (value.isBool()) {
        return value.boolean().value_or(false);
    }
    // Text is not a number here, so "1" reads as false, as do 0 and 2.
    return value.isNumber() && value.number().value_or(0.0) == 1.0;
}

std::optional<SoftwareModel> SoftwareModel::fromJson(const JsonValue& json) {
    if (!json.isObject()) {
        return std::nullopt;
    }
    FieldReader fields(json);
    Software s;
    s.nom = fields.text("nom").value_or(QString());
    s.description = fields.text("description");
    s.url = fields.text("url").value_or(QString());
    const std::optional<QString> categorie = fields.text("categorie");
    s.icone = fields.text("icone");
    const std::optional<QString> createdAt = fields.text("created_at");
    const std::optional<QString> updatedAt = fields.text("updated_at");
    // Checked once, after the last text read and before the entity takes its remaining fields;
    // nothing below this point can refuse the object.
    if (!fields.ok()) {
        return std::nullopt;
    }
    s.id = wholeOf(json["id"]);
    s.categorie = softwareCategories.fromWire(categorie.value_or(QString()));
    s.enTete = oneOrTrue(json["en_tete"]);
    const JsonValue ordre = json["ordre"];
    // A missing order and an unreadable one both become 10, the default in `Software`: "7" gives
    // 7, "abc" gives 10.
    s.ordre = ordre.isAbsent() ? 10 : wholeOf(ordre).value_or(10);
    s.actif = oneOrTrue(json["actif"]);
    s.createdAt = dateOf(createdAt);
    s.updatedAt = dateOf(updatedAt);
    return SoftwareModel(std::move(s));
}

QJsonObject SoftwareModel::toJson() const {
    const Software& s = software_;
    QJsonObject out;
    // An unset optional leaves its key out altogether; no null is written for it.
    if (s.id) {
        out.insert(QStringLiteral("id"), *s.id);
    }
    out.insert(QStringLiteral("nom"), s.nom);
    if (s.description) {
        out.insert(QStringLiteral("description"), *s.description);
    }
    out.insert(QStringLiteral("url"), s.url);
    out.insert(QStringLiteral("categorie"), softwareCategories.wire(s.categorie));
    if (s.icone) {
        out.insert(QStringLiteral("icone"), *s.icone);
    }
    out.insert(QStringLiteral("en_tete"), s.enTete);
    out.insert(QStringLiteral("ordre"), s.ordre);
    out.insert(QStringLiteral("actif"), s.actif);
    return out;
}
