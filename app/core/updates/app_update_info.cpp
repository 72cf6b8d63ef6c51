#include "core/updates/app_update_info.h"

#include <QJsonValue>

namespace {

QString asText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double: {
            const double d = value.toDouble();
            // A whole number reads as such ("2", not "2.0").
            return d == double(qlonglong(d)) ? QString::number(qlonglong(d)) : QString::number(d);
        }
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return {};
    }
}

std::optional<QString> linkUnder(const QJsonObject& json, const char* key) {
    const QJsonValue platform = json.value(QLatin1String(key));
    if (!platform.isObject()) {
        return std::nullopt;
    }
    const QJsonValue url = platform.toObject().value(QLatin1String("url"));
    return url.isString() ? std::optional<QString>(url.toString()) : std::nullopt;
}

}  // namespace

AppUpdateInfo AppUpdateInfo::fromJson(const QJsonObject& json) {
    AppUpdateInfo info;
    info.version = asText(json.value(QLatin1String("version"))).trimmed();
    const QJsonValue notes = json.value(QLatin1String("notes"));
    if (notes.isString()) {
        info.notes = notes.toString();
    }
    info.windowsUrl = linkUnder(json, "windows");
    info.windowsPortableUrl = linkUnder(json, "windows_portable");
    return info;
}
