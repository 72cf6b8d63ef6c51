/*
 * Builds the release description from the manifest's JSON, where each link sits one level down, as
 * in "windows": {"url": ...}, and the version is trimmed before anything compares it.
 */
#include "core/updates/app_update_info.h"

namespace {

std::optional<QString> linkUnder(const JsonValue& json, std::string_view key) {
    return json[key]["url"].string();
}

}  // namespace

AppUpdateInfo AppUpdateInfo::fromJson(const JsonValue& json) {
    AppUpdateInfo info;
    info.version = json["version"].text().trimmed();
    info.notes = json["notes"].string();
    info.windowsUrl = linkUnder(json, "windows");
    info.windowsPortableUrl = linkUnder(json, "windows_portable");
    return info;
}
