#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

using FakeRouteParams = QList<QPair<QString, QString>>;

// A route's path pattern: literal segments, ":name" segments that capture one segment under that
// name, and "*" segments that match one segment and capture nothing.
class FakeRoutePattern {
  public:
    explicit FakeRoutePattern(const QString& pattern);

    const QString& text() const { return text_; }
    // The captured parameters when `path` matches (an empty list for a pattern without any).
    std::optional<FakeRouteParams> match(const QString& path) const;
    // Same test on a path already split at '/'.
    std::optional<FakeRouteParams> match(const QStringList& segments) const;
    // Whether this pattern beats `other` for a path both match: at the first segment where one is
    // literal and the other is not, the literal one wins. 0 when neither wins.
    int compareSpecificity(const FakeRoutePattern& other) const;

  private:
    struct Segment {
        QString text;  // the literal, or the parameter's name
        bool literal = true;
        bool captures = false;
    };

    QString text_;
    QList<Segment> segments_;
};
