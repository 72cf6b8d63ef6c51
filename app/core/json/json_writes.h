#pragma once

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace JsonWrites {

// Writes the value under `key` when there is one; leaves the key out otherwise (an edit keeps
// what the server had).
template <typename Key, typename T>
void insertIf(QJsonObject& json, const Key& key, const std::optional<T>& value) {
    if (value) {
        json.insert(key, *value);
    }
}

}  // namespace JsonWrites
