#pragma once

#include "core/domain/coded_values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The server's check of a coded field: a value sent that the field's table does not know is a
// 422 message under the field's name.
namespace FakeCodedValues {

template <typename Enum, std::size_t N>
void refuseUnknown(QJsonObject& errors, const QJsonObject& fields, const QString& key,
                   const CodedValues<Enum, N>& values) {
    if (!fields.contains(key)) {
        return;
    }
    const QJsonValue value = fields.value(key);
    if (!value.isString() || !values.find(value.toString())) {
        errors.insert(key, QJsonArray{QStringLiteral("La valeur sélectionnée est invalide.")});
    }
}

}  // namespace FakeCodedValues
