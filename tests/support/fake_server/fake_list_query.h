#pragma once

#include "support/fake_reply.h"
#include "support/recorded_request.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// How a seeded list endpoint reads its query parameters: what "search" looks in, which
// parameters filter which fields, date or number ranges, the order and the page size. Parameters
// sent empty are ignored, as the server does.
struct FakeListQuery {
    // ?<param>=V keeps the rows whose <field> equals V (numbers and flags compared as numbers, so
    // "1" matches 1 and true). `field` defaults to the parameter's name.
    struct Filter {
        QString param;
        QString field;
    };
    // ?<from>=A&<to>=B keeps the rows whose <field> lies within [A, B]: as numbers when both are
    // numbers, else as text, a bound shorter than the value comparing with the value's start (so
    // date_fin=2026-03-02 keeps any time on that day).
    struct Range {
        QString from;
        QString to;
        QString field;
    };

    // Fields "search" looks in: case- and accent-insensitive "contains" over their text joined by
    // spaces.
    QStringList search;
    QList<Filter> filters;
    QList<Range> ranges;
    // The order: by this field (numbers as numbers, text ignoring case and accents), ties by id.
    QString orderBy = QStringLiteral("id");
    bool descending = false;
    // Fields that ?sort=<field>&order=asc|desc may order by instead.
    QStringList sortable;
    // Page size without ?per_page; ?page counts from 1.
    int perPage = 15;

    // Every row the request selects, in order.
    QList<QJsonObject> select(const QList<QJsonObject>& rows, const RecordedRequest& request) const;
    // The page the request asks for: {"success": true, "data": [...], "pagination": {"total",
    // "page", "per_page"}}; a page past the end has an empty "data".
    FakeReply answer(const QList<QJsonObject>& rows, const RecordedRequest& request) const;
};
