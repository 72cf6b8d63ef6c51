/*
 * Reads a session out of JSON and writes it back as the flat stored record. Text passes through
 * fromJsonText to fromJson, which takes the user's fields from "user" when that is an object and
 * from the top level otherwise, so a nested answer and the flat record share one reader. toJson
 * builds the record and toJsonText writes it out in the order of kStoredKeys. A new session field
 * has to be added to the reader, to toJson and to kStoredKeys, or it is lost between saving and
 * restoring.
 */
#include "features/auth/data/user_session_model.h"

#include "core/json/json_document.h"
#include "features/auth/domain/user_roles.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The JSON key goes into the message, so the failure tells which field did not fit: "id" gives
// "Session illisible : champ id".
Failure formatError(const char* field) {
    return Failure(FailureKind::server, FailureCode::unknown,
                   QStringLiteral("Session illisible : champ %1").arg(QLatin1String(field)));
}

// A text field: absent gives the fallback, another type does not fit.
Result<QString> requiredText(const AuthAnswer& object, const char* key) {
    const JsonValue value = object[key];
    if (value.isAbsent()) {
        return QString();
    }
    if (!value.isText()) {
        return fail(formatError(key));
    }
    return value.text();
}

// Keeps an absent field apart from an empty one: "" comes back as a set value. toJson writes unset
// fields as null, so reading a stored record relies on isAbsent() being true for null; otherwise
// the type check below would decide.
Result<std::optional<QString>> optionalText(const AuthAnswer& object, const char* key) {
    const JsonValue value = object[key];
    if (value.isAbsent()) {
        return std::optional<QString>();
    }
    if (!value.isText()) {
        return fail(formatError(key));
    }
    return std::optional<QString>(value.text());
}

// Writing null keeps the key in the record even when the value is unset.
QJsonValue orNull(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<int>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Both the order and the selection of what toJsonText writes: a key that toJson sets but this list
// lacks is dropped from the text. A key listed here that toJson does not set would leave a comma
// with no pair after it, which breaks the JSON.
const char* const kStoredKeys[] = {
    "id",        "email",         "nom",          "prenom",       "role_code",   "role_id",
    "region_id", "structure_id",  "telephone",    "fonction",     "matricule",   "avatar",
    "token",     "refresh_token", "mfa_required", "mfa_verified", "changer_mdp", "permissions"};

}  // namespace

// Used when the answer carries no role code. Ids are compared as text, "3" giving the code of
// chefService, and an id not listed here, or an empty one, gets the viewer role.
QString UserSessionModel::roleCodeFromId(const QString& roleId) {
    if (roleId == u"1") {
        return userRoles.wire(UserRole::superAdmin);
    }
    if (roleId == u"2") {
        return userRoles.wire(UserRole::admin);
    }
    if (roleId == u"3") {
        return userRoles.wire(UserRole::chefService);
    }
    if (roleId == u"16") {
        return userRoles.wire(UserRole::superviseurZolt);
    }
    return userRoles.wire(UserRole::viewer);
}

Result<UserSession> UserSessionModel::fromJsonText(QByteArrayView text) {
    const JsonValue root = JsonDocument::parse(text).root();
    // A root of another kind, such as an array, is refused here, before fromJson looks up keys in
    // it.
    if (!root.isObject()) {
        return fail(ServerFailure(QStringLiteral("JSON de session illisible")));
    }
    return fromJson(AuthAnswer(root));
}

Result<UserSession> UserSessionModel::fromJson(const AuthAnswer& json) {
    const JsonValue nested = json["user"];
    const AuthAnswer user = nested.isObject() ? AuthAnswer(nested) : json;
    UserSession session;

    // The one field that must be present: a missing "email" becomes an empty text, but without an
    // integer "id" there is no session.
    const std::optional<int> parsedId = user["id"].integer();
    if (!parsedId) {
        return fail(formatError("id"));
    }
    session.id = *parsedId;

    Result<QString> email = requiredText(user, "email");
    Result<QString> nom = requiredText(user, "nom");
    Result<QString> prenom = requiredText(user, "prenom");
    // Has to run before the values are dereferenced below. With several bad fields, the first in
    // this order is the one reported.
    for (const Result<QString>* text : {&email, &nom, &prenom}) {
        if (!*text) {
            return fail(text->error());
        }
    }
    session.email = *email;
    session.nom = *nom;
    session.prenom = *prenom;

    const JsonValue roleId = user["role_id"];
    const JsonValue roleCode = user["role_code"];
    // A role code given as text wins over "role_id"; the id decides the role only when the code is
    // absent.
    if (roleCode.isAbsent()) {
        session.role = roleCodeFromId(roleId.text());
    } else if (roleCode.isText()) {
        session.role = roleCode.text();
    } else {
        return fail(formatError("role_code"));
    }
    session.roleId = roleId.integer().value_or(0);

    const JsonValue regionId = user["region_id"];
    // Unlike the text fields, a region that is not an integer does not fail the reading; it leaves
    // the region unset.
    if (!regionId.isAbsent()) {
        session.regionId = regionId.integer();
    }

    const JsonValue structureId = user["structure_id"];
    // Without this guard an absent key would become a set, empty text and be stored as such
    // instead of null.
    if (!structureId.isAbsent()) {
        session.structureId = structureId.text();
    }

    // Each entry names the object to read from, because "refresh_token" lies beside the user while
    // the other fields lie inside it.
    struct OptionalField {
        const AuthAnswer* object;
        const char* key;
        std::optional<QString>* target;
    };
    const OptionalField optionalFields[] = {
        {&user, "telephone", &session.telephone},        {&user, "fonction", &session.fonction},
        {&user, "matricule", &session.matricule},        {&user, "avatar", &session.avatar},
        {&json, "refresh_token", &session.refreshToken},
    };
    for (const OptionalField& field : optionalFields) {
        Result<std::optional<QString>> value = optionalText(*field.object, field.key);
        if (!value) {
            return fail(value.error());
        }
        *field.target = *value;
    }

    Result<std::optional<QString>> token = optionalText(json, "token");
    // Only an absent "token" falls back to "mfa_token": {"mfa_token": "abc"} gives the token
    // "abc". A "token" of another type skips the fallback and fails below, and with neither key
    // the session's token is empty.
    if (token && !*token) {
        token = optionalText(json, "mfa_token");
    }
    if (!token) {
        return fail(token.error());
    }
    session.token = token->value_or(QString());

    session.mfaRequired = json["mfa_required"].flag();
    session.mfaVerified = json["mfa_verified"].flag();
    session.changerMdp = user["changer_mdp"].flag();

    const JsonValue permissions = user["permissions"];
    // An absent list leaves the permissions empty; a value that is neither absent nor an array is
    // refused.
    if (permissions.isArray()) {
        for (const JsonValue& permission : permissions) {
            session.permissions.append(permission.text());
        }
    } else if (!permissions.isAbsent()) {
        return fail(formatError("permissions"));
    }
    return session;
}

// Everything lies on one level without a "user" key, which makes fromJson read the user from the
// top level. An MFA token is written under "token" like any other.
QJsonObject UserSessionModel::toJson(const UserSession& session) {
    QJsonArray permissions;
    for (const QString& permission : session.permissions) {
        permissions.append(permission);
    }
    return QJsonObject{
        {QStringLiteral("id"), session.id},
        {QStringLiteral("email"), session.email},
        {QStringLiteral("nom"), session.nom},
        {QStringLiteral("prenom"), session.prenom},
        {QStringLiteral("role_code"), session.role},
        {QStringLiteral("role_id"), session.roleId},
        {QStringLiteral("region_id"), orNull(session.regionId)},
        {QStringLiteral("structure_id"), orNull(session.structureId)},
        {QStringLiteral("telephone"), orNull(session.telephone)},
        {QStringLiteral("fonction"), orNull(session.fonction)},
        {QStringLiteral("matricule"), orNull(session.matricule)},
        {QStringLiteral("avatar"), orNull(session.avatar)},
        {QStringLiteral("token"), session.token},
        {QStringLiteral("refresh_token"), orNull(session.refreshToken)},
        {QStringLiteral("mfa_required"), session.mfaRequired},
        {QStringLiteral("mfa_verified"), session.mfaVerified},
        {QStringLiteral("changer_mdp"), session.changerMdp},
        {QStringLiteral("permissions"), permissions},
    };
}

QByteArray UserSessionModel::toJsonText(const UserSession& session) {
    // QJsonObject sorts its keys; the stored record keeps the order of the fields.
    const QJsonObject object = toJson(session);
    QByteArray text = "{";
    for (const char* key : kStoredKeys) {
        // The opening brace alone has size 1, so a comma precedes every pair but the first.
        if (text.size() > 1) {
            text += ',';
        }
        // Serialising a one-key object leaves quoting and escaping to Qt; the outer braces are
        // then cut off. For {"id":7}, 8 bytes long, mid(1, 6) leaves "id":7.
        const QByteArray pair =
            QJsonDocument(QJsonObject{{QLatin1String(key), object.value(QLatin1String(key))}})
                .toJson(QJsonDocument::Compact);
        text += pair.mid(1, pair.size() - 2);
    }
    text += '}';
    return text;
}
