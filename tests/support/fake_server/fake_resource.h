#pragma once

#include "support/fake_reply.h"
#include "support/fake_server/fake_access.h"
#include "support/fake_server/fake_list_query.h"
#include "support/recorded_request.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One seeded resource as FakeCrud installs it: its path, its table, how its list is queried and
// the hooks where it differs from plain storage. Only `path` and `table` are needed.
struct FakeResource {
    // "/equipements": the list and creation there, one row at "/equipements/:id".
    QString path;
    // The world's table holding the rows.
    QString table;
    FakeListQuery list;
    // The message of a 404 for an unknown id.
    QString notFound = QStringLiteral("Ressource introuvable");
    int createdStatus = 201;

    // Fields a creation must carry, not empty, and an update must not empty; each missing one is
    // a 422 field error "Ce champ est obligatoire.".
    QStringList required;
    // Further checks of the fields sent, given the stored row on an update: field → list of
    // messages, empty when valid. Its errors join those of `required` in one 422.
    std::function<QJsonObject(const QJsonObject& fields, const std::optional<QJsonObject>& stored)>
        validate;
    // Form fields (multipart bodies carry text) stored as numbers.
    QStringList numericFields;
    // Where the files of a form go: each file part is kept as
    // /uploads/<uploadFolder>/<id>-<n>.<ext> and its field holds that path. The table's name when
    // empty.
    QString uploadFolder;
    // Writes "created_at" (on creation) and "updated_at" from the world's clock.
    bool stamps = true;
    // The row about to be stored, the body's fields set: defaults, joins kept on the row, fields
    // that must not be stored (a password).
    std::function<void(QJsonObject& row, bool creating)> beforeStore;
    // How a stored row is shown in every answer (joins made when read); the row itself when unset.
    std::function<QJsonObject(const QJsonObject& row)> present;
    // A refusal of a deletion (deleting one's own account); nothing lets it go.
    std::function<std::optional<FakeReply>(const QJsonObject& row, const RecordedRequest& request)>
        beforeRemove;
    // The answer of a deletion.
    FakeReply removed = FakeReply::json(
        200, QJsonObject{{QStringLiteral("success"), true},
                         {QStringLiteral("message"), QStringLiteral("Élément supprimé")}});
    // Also answer PATCH /path/:id as PUT.
    bool patch = true;

    // What each operation asks of the signed-in account; open when empty.
    FakeAccess read;  // list and detail
    FakeAccess create;
    FakeAccess update;
    FakeAccess remove;
};
