#pragma once

#include "core/json/json_value.h"

#include <QString>

#include <optional>

// The latest release as the server's manifest describes it.
struct AppUpdateInfo {
    QString version;  // trimmed text; empty when the manifest has none
    std::optional<QString> notes;
    std::optional<QString> windowsUrl;
    std::optional<QString> windowsPortableUrl;

    // The link the dialog offers: the installer, else the portable build.
    std::optional<QString> downloadUrl() const {
        return windowsUrl ? windowsUrl : windowsPortableUrl;
    }

    static AppUpdateInfo fromJson(const JsonValue& json);
    bool operator==(const AppUpdateInfo&) const = default;
};
