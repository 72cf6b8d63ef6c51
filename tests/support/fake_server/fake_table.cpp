/*
 * Holds rows in a map from id to JSON object, so that listing them follows id order. Insertion
 * settles the id, and the other writes put the id back into the row, which keeps the map key and
 * the row's own id in step. Rows go in and out as copies.
 */
#include "support/fake_server/fake_table.h"

QJsonObject FakeTable::insert(QJsonObject row) {
    int id = row.value(QStringLiteral("id")).toVariant().toInt();
    if (id <= 0) {
        id = nextId_;
        row.insert(QStringLiteral("id"), id);
    }
    // An explicit id pushes the counter past itself: inserting 50 makes the next free id 51, while
    // a lower id leaves it alone.
    nextId_ = qMax(nextId_, id + 1);
    rows_.insert(id, row);
    return row;
}

std::optional<QJsonObject> FakeTable::find(int id) const {
    const auto it = rows_.constFind(id);
    return it == rows_.cend() ? std::nullopt : std::optional<QJsonObject>(*it);
}

std::optional<QJsonObject> FakeTable::update(int id, const QJsonObject& changes) {
    const auto it = rows_.find(id);
    if (it == rows_.end()) {
        return std::nullopt;
    }
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        it->insert(change.key(), change.value());
    }
    it->insert(QStringLiteral("id"), id);
    return *it;
}

bool FakeTable::replace(int id, QJsonObject row) {
    const auto it = rows_.find(id);
    if (it == rows_.end()) {
        return false;
    }
    row.insert(QStringLiteral("id"), id);
    *it = std::move(row);
    return true;
}

bool FakeTable::remove(int id) {
    return rows_.remove(id) > 0;
}

QJsonArray FakeTable::toArray() const {
    QJsonArray array;
    for (const QJsonObject& row : rows_) {
        array.append(row);
    }
    return array;
}
