#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Which catalogue links are opened. A link comes from the server and is handed to the desktop,
// which would run whatever handler a scheme has (file:, smb:, custom ones that start programs):
// only web links with a host are opened.
struct SoftwareLinks {
    // The link to open, read leniently; none unless it is http or https with a host.
    static std::optional<QUrl> downloadUrl(const QString& text);
};
