#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>

#include <optional>

// An in-memory table of JSON rows keyed by their integer "id", kept in id order. Joins are the
// caller's: read the other table and copy what the answer shows.
class FakeTable {
  public:
    // Stores the row under its "id", or under the next free id (written into the row) when it
    // has none; answers the row as stored.
    QJsonObject insert(QJsonObject row);
    std::optional<QJsonObject> find(int id) const;
    // Sets the given fields on a row; answers the row as stored, or nothing when there is none.
    std::optional<QJsonObject> update(int id, const QJsonObject& changes);
    // Replaces a row whole (its id stays); false when there is none.
    bool replace(int id, QJsonObject row);
    bool remove(int id);

    QList<QJsonObject> rows() const { return rows_.values(); }
    QJsonArray toArray() const;
    qsizetype size() const { return rows_.size(); }
    // The id the next insert without one receives.
    int nextId() const { return nextId_; }

  private:
    QMap<int, QJsonObject> rows_;
    int nextId_ = 1;
};
