/*
 * Applies a request's query parameters to rows in memory: filters and ranges first, then the text
 * search, then the sort, and last the page slice. A row must pass each condition that was sent.
 * The helpers above the methods define how JSON values compare with query text, treating numbers
 * and flags as numbers and other values as text. The sort breaks ties by id, so the same rows and
 * request give the same pages.
 */
#include "support/fake_server/fake_list_query.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Lower case without accents: "Koné" and "KONE" both give "kone".
QString folded(const QString& text) {
    // Plain ASCII has no accents to strip, so it skips the costlier decomposition below.
    const bool ascii =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; });
    if (ascii) {
        return text.toLower();
    }
    QString plain;
    // Decomposition splits "é" into "e" and a combining accent; the loop then drops the accent as
    // a non-spacing mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing) {
            plain.append(c);
        }
    }
    return plain.toCaseFolded();
}

QString textOf(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // Whole numbers go through an integer because the default double format keeps six
            // significant digits: 1234567 would become "1.23457e+06" and a search for it would
            // miss.
            return number == static_cast<double>(static_cast<qint64>(number))
                       ? QString::number(static_cast<qint64>(number))
                       : QString::number(number);
        }
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return {};
    }
}

std::optional<double> numberOf(const QJsonValue& value) {
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isBool()) {
        return value.toBool() ? 1.0 : 0.0;
    }
    return std::nullopt;
}

std::optional<double> numberOf(const QString& text) {
    if (text == u"true") {
        return 1.0;
    }
    if (text == u"false") {
        return 0.0;
    }
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

bool equals(const QJsonValue& field, const QString& wanted) {
    if (const std::optional<double> number = numberOf(field)) {
        // Wanted text that is no number gives an empty optional, which never equals the field's
        // number.
        return numberOf(wanted) == number;
    }
    // Unlike the search, this comparison is exact, accents and case included. A null or missing
    // field matches nothing.
    return field.isString() && field.toString() == wanted;
}

// -1, 0 or 1 as `value` lies before, at or after `bound`; a shorter text bound compares with the
// value's start.
int compareToBound(const QJsonValue& value, const QString& bound) {
    const std::optional<double> number = numberOf(value);
    const std::optional<double> limit = numberOf(bound);
    if (number && limit) {
        return *number < *limit ? -1 : (*number > *limit ? 1 : 0);
    }
    // The value is cut to the bound's length: "2026-03-02T09:00" against "2026-03-02" gives 0, so
    // that day is within the range whether the bound is its start or its end.
    const int order = textOf(value).left(bound.size()).compare(bound);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int compareValues(const QJsonValue& a, const QJsonValue& b) {
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    if (x && y) {
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    if (a.isNull() || a.isUndefined() || b.isNull() || b.isUndefined()) {
        // Missing values last.
        return (a.isNull() || a.isUndefined()) - (b.isNull() || b.isUndefined());
    }
    return folded(textOf(a)).compare(folded(textOf(b)));
}

QString parameter(const RecordedRequest& request, const QString& name) {
    return request.queryValue(name).value_or(QString());
}

// A page or page size: at least 1, the fallback when the parameter is absent.
int pageNumber(const RecordedRequest& request, const QString& name, int fallback) {
    const std::optional<QString> text = request.queryValue(name);
    // The fallback serves only an absent parameter. One that is sent but unreadable, zero or
    // negative gives 1, so per_page=abc means one row per page.
    return qMax(1, text ? text->toInt() : fallback);
}

}  // namespace

QList<QJsonObject> FakeListQuery::select(const QList<QJsonObject>& rows,
                                         const RecordedRequest& request) const {
    const QString needle = folded(parameter(request, QStringLiteral("search")));
    QList<QPair<QString, QString>> equalities;  // field, wanted value
    for (const Filter& filter : filters) {
        const QString wanted = parameter(request, filter.param);
        if (!wanted.isEmpty()) {
            // The filters' values are read once, before the loop over the rows.
            equalities.append({filter.field.isEmpty() ? filter.param : filter.field, wanted});
        }
    }

    QList<QJsonObject> kept;
    for (const QJsonObject& row : rows) {
        bool keep = true;
        for (const auto& [field, wanted] : equalities) {
            keep = keep && equals(row.value(field), wanted);
        }
        for (const Range& range : ranges) {
            const QJsonValue value = row.value(range.field);
            const QString from = parameter(request, range.from);
            const QString to = parameter(request, range.to);
            // A row without the field fails as soon as either bound is sent; with neither bound it
            // is kept.
            keep = keep && (from.isEmpty() || (!value.isNull() && !value.isUndefined() &&
                                               compareToBound(value, from) >= 0));
            keep = keep && (to.isEmpty() || (!value.isNull() && !value.isUndefined() &&
                                             compareToBound(value, to) <= 0));
        }
        if (keep && !needle.isEmpty()) {
            QStringList texts;
            for (const QString& field : search) {
                texts.append(textOf(row.value(field)));
            }
            // The fields are joined before the search, so "kone awa" finds a row whose
            // neighbouring search fields hold "Koné" and "Awa".
            keep = folded(texts.join(u' ')).contains(needle);
        }
        if (keep) {
            kept.append(row);
        }
    }

    QString field = orderBy;
    bool down = descending;
    const QString asked = parameter(request, QStringLiteral("sort"));
    // A field that is not listed keeps the default order and direction, and "order" is then
    // ignored. An accepted field sorts upwards unless "desc" is sent, even where the default is
    // descending.
    if (sortable.contains(asked)) {
        field = asked;
        down = parameter(request, QStringLiteral("order")).toLower() == u"desc";
    }
    const QString id = QStringLiteral("id");
    std::stable_sort(kept.begin(), kept.end(), [&](const QJsonObject& a, const QJsonObject& b) {
        const int order = compareValues(a.value(field), b.value(field));
        if (order != 0) {
            // Descending reverses the whole comparison, so rows missing the field come first
            // there.
            return down ? order > 0 : order < 0;
        }
        // Ties go by ascending id in both directions.
        return compareValues(a.value(id), b.value(id)) < 0;
    });
    return kept;
}

FakeReply FakeListQuery::answer(const QList<QJsonObject>& rows,
                                const RecordedRequest& request) const {
    const QList<QJsonObject> selected = select(rows, request);
    const int size = pageNumber(request, QStringLiteral("per_page"), perPage);
    const int page = pageNumber(request, QStringLiteral("page"), 1);
    QJsonArray slice;
    // Page 3 of size 15 starts at index 30 and ends at 44 or at the last row. The cast comes
    // before the product so that it is computed in the wider type.
    const qsizetype first = static_cast<qsizetype>(page - 1) * size;
    for (qsizetype i = first; i < selected.size() && i < first + size; ++i) {
        slice.append(selected[i]);
    }
    // The total counts the selected rows before slicing, so a client can work out the number of
    // pages.
    return FakeReply::page(slice, static_cast<int>(selected.size()), page, size);
}
