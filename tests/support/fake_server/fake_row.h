#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

// Reading a seeded row's fields: a text, or a whole number that may have been stored as text.
namespace FakeRow {

inline QString str(const QJsonObject& row, const char* key) {
    return row.value(QLatin1String(key)).toString();
}

inline int num(const QJsonObject& row, const char* key) {
    const QJsonValue v = row.value(QLatin1String(key));
    return v.isString() ? v.toString().toInt() : v.toInt();
}

}  // namespace FakeRow
