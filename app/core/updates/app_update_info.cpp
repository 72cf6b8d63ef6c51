#include "core/updates/app_update_info.h"

#include "core/utils/value_readers.h"

#include <QJsonValue>

namespace {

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
