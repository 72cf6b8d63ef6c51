/*
 * Turns the values read from the user form into a request payload. build takes one ordered list of
 * key and value pairs from fields, then shapes it either as a JSON object or as multipart parts,
 * so both shapes share the same trimming and null rules. Nothing here checks the input: a blank
 * name or email goes out as an empty string.
 */
#include "features/users/presentation/user_form_body.h"

#include <QJsonObject>

namespace {

QJsonValue textOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

// A Super Admin is sent without an assignment: an id of 4 still held from an earlier role goes out
// as null.
QJsonValue idOrNull(const std::optional<int>& id, bool superAdmin) {
    return id && !superAdmin ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

// The text of a form part: "1"/"0" for the flag, digits for the ids.
QString partText(const QJsonValue& value) {
    // The flag and the ids are stored as JSON numbers, for which toString would give an empty
    // text.
    if (value.isDouble()) {
        return QString::number(value.toInteger());
    }
    return value.toString();
}

}  // namespace

QList<QPair<QString, QJsonValue>> UserFormBody::fields(const UserFormInput& input) {
    const bool superAdmin = input.role && *input.role == UserRole::superAdmin;
    QList<QPair<QString, QJsonValue>> fields{
        {QStringLiteral("nom"), input.nom.trimmed()},
        {QStringLiteral("prenom"), input.prenom.trimmed()},
        {QStringLiteral("email"), input.email.trimmed()},
        {QStringLiteral("telephone"), textOrNull(input.telephone)},
    };
    // The key is left out altogether, not sent as null, when the role is not to be sent or none is
    // held.
    if (input.sendsRole && input.role) {
        fields.append({QStringLiteral("role_code"), input.role->dbCode()});
    }
    fields.append({QStringLiteral("actif"), input.actif ? 1 : 0});
    fields.append({QStringLiteral("region_id"), idOrNull(input.regionId, superAdmin)});
    fields.append({QStringLiteral("structure_id"), idOrNull(input.structureId, superAdmin)});
    fields.append({QStringLiteral("matricule"), textOrNull(input.matricule)});
    fields.append({QStringLiteral("fonction"), textOrNull(input.fonction)});
    if (input.motDePasse) {
        // As typed: spaces belong to the password.
        fields.append({QStringLiteral("mot_de_passe"), *input.motDePasse});
    }
    return fields;
}

UserPayload UserFormBody::build(const UserFormInput& input) {
    const QList<QPair<QString, QJsonValue>> values = fields(input);
    if (!input.photo) {
        QJsonObject body;
        // QJsonObject sorts its keys, so the order of the list survives in the multipart form
        // alone.
        for (const auto& [key, value] : values) {
            body.insert(key, value);
        }
        return body;
    }
    MultipartForm form;
    for (const auto& [key, value] : values) {
        if (!value.isNull()) {
            form.fields.append({key, partText(value)});
        }
    }
    const QString picked = input.photo->fileName();
    const QString fileName = picked.isEmpty() ? QStringLiteral("avatar.jpg") : picked;
    form.files.append(
        {QStringLiteral("avatar"), fileName, QByteArrayLiteral("image/jpeg"), input.photo->bytes});
    return form;
}
