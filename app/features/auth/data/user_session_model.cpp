#include "features/auth/data/user_session_model.h"
#include "core/utils/value_readers.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace {

Failure formatError(const char* field) {
    return Failure(FailureKind::server, FailureCode::unknown,
                   QStringLiteral("Session illisible : champ %1").arg(QLatin1String(field)));
}

bool absent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

std::optional<int> wholeNumber(double number) {
    if (std::isfinite(number) && std::floor(number) == number &&
        number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<int> parseInt(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// A text field: absent gives the fallback, another type does not fit.
Result<QString> requiredText(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (absent(value)) {
        return QString();
    }
    if (!value.isString()) {
        return fail(formatError(key));
    }
    return value.toString();
}

Result<std::optional<QString>> optionalText(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (absent(value)) {
        return std::optional<QString>();
    }
    if (!value.isString()) {
        return fail(formatError(key));
    }
    return std::optional<QString>(value.toString());
}

QJsonValue orNull(const std::optional<QString>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<int>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

const char* const kStoredKeys[] = {
    "id",        "email",         "nom",          "prenom",       "role_code",   "role_id",
    "region_id", "structure_id",  "telephone",    "fonction",     "matricule",   "avatar",
    "token",     "refresh_token", "mfa_required", "mfa_verified", "changer_mdp", "permissions"};

}  // namespace

bool UserSessionModel::toBool(const QJsonValue& value) {
    if (value.isBool()) {
        return value.toBool();
    }
    if (value.isDouble()) {
        const std::optional<int> number = wholeNumber(value.toDouble());
        return number && *number != 0;
    }
    if (value.isString()) {
        const QString text = value.toString();
        return text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0;
    }
    return false;
}

QString UserSessionModel::roleCodeFromId(const QString& roleId) {
    if (roleId == u"1") {
        return QStringLiteral("admin_national");
    }
    if (roleId == u"2") {
        return QStringLiteral("admin_regional");
    }
    if (roleId == u"3") {
        return QStringLiteral("chef_service");
    }
    if (roleId == u"16") {
        return QStringLiteral("superviseur_zolt");
    }
    return QStringLiteral("agent");
}

Result<UserSession> UserSessionModel::fromJson(const QJsonObject& json) {
    const QJsonValue nested = json.value(QLatin1String("user"));
    const QJsonObject user = nested.isObject() ? nested.toObject() : json;
    UserSession session;

    const QJsonValue id = user.value(QLatin1String("id"));
    std::optional<int> parsedId;
    if (id.isDouble()) {
        parsedId = wholeNumber(id.toDouble());
    } else if (id.isString()) {
        parsedId = parseInt(id.toString());
    }
    if (!parsedId) {
        return fail(formatError("id"));
    }
    session.id = *parsedId;

    Result<QString> email = requiredText(user, "email");
    Result<QString> nom = requiredText(user, "nom");
    Result<QString> prenom = requiredText(user, "prenom");
    for (const Result<QString>* text : {&email, &nom, &prenom}) {
        if (!*text) {
            return fail(text->error());
        }
    }
    session.email = *email;
    session.nom = *nom;
    session.prenom = *prenom;

    const QJsonValue roleId = user.value(QLatin1String("role_id"));
    const QJsonValue roleCode = user.value(QLatin1String("role_code"));
    if (absent(roleCode)) {
        session.role = roleCodeFromId(absent(roleId) ? QString() : asText(roleId));
    } else if (roleCode.isString()) {
        session.role = roleCode.toString();
    } else {
        return fail(formatError("role_code"));
    }
    if (roleId.isDouble()) {
        session.roleId = wholeNumber(roleId.toDouble()).value_or(0);
    } else if (roleId.isString()) {
        session.roleId = parseInt(roleId.toString()).value_or(0);
    }

    const QJsonValue regionId = user.value(QLatin1String("region_id"));
    if (regionId.isDouble()) {
        session.regionId = wholeNumber(regionId.toDouble());
    } else if (!absent(regionId)) {
        session.regionId = parseInt(asText(regionId));
    }

    const QJsonValue structureId = user.value(QLatin1String("structure_id"));
    if (!absent(structureId)) {
        session.structureId = asText(structureId);
    }

    struct OptionalField {
        const QJsonObject* object;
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
    if (token && !*token) {
        token = optionalText(json, "mfa_token");
    }
    if (!token) {
        return fail(token.error());
    }
    session.token = token->value_or(QString());

    session.mfaRequired = toBool(json.value(QLatin1String("mfa_required")));
    session.mfaVerified = toBool(json.value(QLatin1String("mfa_verified")));
    session.changerMdp = toBool(user.value(QLatin1String("changer_mdp")));

    const QJsonValue permissions = user.value(QLatin1String("permissions"));
    if (permissions.isArray()) {
        for (const QJsonValue& permission : permissions.toArray()) {
            session.permissions.append(asText(permission));
        }
    } else if (!absent(permissions)) {
        return fail(formatError("permissions"));
    }
    return session;
}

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
        if (text.size() > 1) {
            text += ',';
        }
        const QByteArray pair =
            QJsonDocument(QJsonObject{{QLatin1String(key), object.value(QLatin1String(key))}})
                .toJson(QJsonDocument::Compact);
        text += pair.mid(1, pair.size() - 2);
    }
    text += '}';
    return text;
}
