/*
 * Trims and parses a catalogue link; bare text such as "tool.zip" parses as a path with no host
 * and is refused.
 */
#include "features/software/presentation/software_links.h"

std::optional<QUrl> SoftwareLinks::downloadUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https") {
        return std::nullopt;
    }
    return url;
}
