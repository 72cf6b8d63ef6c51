/*
 * Parses a route pattern into segments once, then tests request paths against them position by
 * position. Both sides are split at the slash with empty pieces kept, so a leading slash gives an
 * empty literal first segment and a trailing one makes the path a segment longer. Patterns that
 * match the same path are ranked by their leftmost difference in literalness.
 */
#include "support/fake_server/fake_route_pattern.h"

FakeRoutePattern::FakeRoutePattern(const QString& pattern) : text_(pattern) {
    for (const QString& piece : pattern.split(u'/')) {
        if (piece == u"*") {
            segments_.append({QString(), false, false});
        } else if (piece.startsWith(u':') && piece.size() > 1) {
            segments_.append({piece.mid(1), false, true});
        } else {
            // A lone colon ends here too, since it has no name to capture under, and matches only
            // itself.
            segments_.append({piece, true, false});
        }
    }
}

std::optional<FakeRouteParams> FakeRoutePattern::match(const QString& path) const {
    return match(path.split(u'/'));
}

std::optional<FakeRouteParams> FakeRoutePattern::match(const QStringList& segments) const {
    if (segments.size() != segments_.size()) {
        return std::nullopt;
    }
    FakeRouteParams params;
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        const Segment& want = segments_[i];
        if (want.literal) {
            if (want.text != segments[i]) {
                return std::nullopt;
            }
        } else if (want.captures) {
            params.append({want.text, segments[i]});
        }
    }
    return params;
}

int FakeRoutePattern::compareSpecificity(const FakeRoutePattern& other) const {
    const qsizetype count = qMin(segments_.size(), other.segments_.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (segments_[i].literal != other.segments_[i].literal) {
            return segments_[i].literal ? 1 : -1;
        }
    }
    return 0;
}
