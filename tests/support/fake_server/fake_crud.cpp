/*
 * Turns one resource description into list, read, create, update and delete routes over a world
 * table. Creation and update take the same path: read the fields, check them, copy them and any
 * files onto a row, stamp it, run the resource's hook, then store it. Checks come before any
 * write, so a refused request leaves the table and the files unchanged. The handlers share one
 * immutable description and look the table up again on each request.
 */
#include "support/fake_server/fake_crud.h"

#include "support/fake_server/fake_module.h"

#include <QJsonArray>

#include <memory>

namespace {

using Resource = std::shared_ptr<const FakeResource>;

// Tries a whole number first so that "12" stays an integer and "12.5" becomes a double. Text that
// is no number, empty text included, gives 0.
QJsonValue formNumber(const QString& text) {
    bool ok = false;
    if (const int whole = text.toInt(&ok); ok) {
        return whole;
    }
    if (const double number = text.toDouble(&ok); ok) {
        return number;
    }
    return 0;
}

// Zero and false are not blank, so a required number or flag may carry them. Text made only of
// spaces is blank.
bool isBlank(const QJsonValue& value) {
    return value.isUndefined() || value.isNull() ||
           (value.isString() && value.toString().trimmed().isEmpty());
}

// The 422 errors of a creation (every required field) or an update (required fields sent empty).
QJsonObject errorsOf(const FakeResource& resource, const RecordedRequest& request,
                     const QJsonObject& fields, const std::optional<QJsonObject>& stored) {
    // An empty `stored` marks a creation. For a required "nom", a creation without it fails, an
    // update without it passes, and an update sending it as "" fails.
    QJsonObject errors;
    for (const QString& field : resource.required) {
        const std::optional<RecordedPart> part = request.part(field);
        if ((part && !part->fileName.isEmpty()) || (stored && !fields.contains(field))) {
            continue;  // a file was sent, or an update leaves the field as it is
        }
        if (isBlank(fields.value(field))) {
            errors.insert(field, QJsonArray{QStringLiteral("Ce champ est obligatoire.")});
        }
    }
    if (resource.validate) {
        const QJsonObject more = resource.validate(fields, stored);
        for (auto it = more.begin(); it != more.end(); ++it) {
            // Messages are appended to those already there, so a field can carry both the required
            // message and the hook's own.
            QJsonArray messages = errors.value(it.key()).toArray();
            for (const QJsonValue& message : it.value().toArray()) {
                messages.append(message);
            }
            errors.insert(it.key(), messages);
        }
    }
    return errors;
}

// The body's fields and files set on the row, in the order sent.
void applyBody(FakeWorld& world, const FakeResource& resource, QJsonObject& row,
               const RecordedRequest& request) {
    const QJsonObject fields = FakeCrud::fieldsOf(request, resource.numericFields);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        row.insert(it.key(), it.value());
    }
    const QString folder = resource.uploadFolder.isEmpty() ? resource.table : resource.uploadFolder;
    // The upload path contains the row's id, so the row must already hold it when this runs; a
    // creation sets it beforehand.
    const QString id = QString::number(row.value(QStringLiteral("id")).toInt());
    for (const RecordedPart& part : request.parts) {
        if (!part.fileName.isEmpty()) {
            // The column receives the stored path, not the bytes. Files come after the fields, so
            // a file replaces a text value of the same name.
            row.insert(part.name, world.files().storeUpload(folder, id, part));
        }
    }
}

QJsonObject shown(const FakeResource& resource, const QJsonObject& row) {
    return resource.present ? resource.present(row) : row;
}

FakeReply invalid(const QJsonObject& errors) {
    return FakeReply::failure(422, QStringLiteral("Données invalides"), errors);
}

}  // namespace

QJsonObject FakeCrud::fieldsOf(const RecordedRequest& request, const QStringList& numericFields) {
    // A body that is not a JSON object gives an empty object here, so a form starts with no fields
    // and is filled from its parts.
    QJsonObject fields = request.json.toObject();
    for (const RecordedPart& part : request.parts) {
        if (part.fileName.isEmpty()) {
            fields.insert(part.name, numericFields.contains(part.name) ? formNumber(part.text())
                                                                       : QJsonValue(part.text()));
        }
    }
    // The id comes from the table or the route. Dropping the one in the fields keeps it from
    // overwriting the row's own in applyBody.
    fields.remove(QStringLiteral("id"));
    return fields;
}

void FakeCrud::install(FakeModule& module, FakeResource spec) {
    // The handlers run after this function has returned, so each holds a share of the description.
    // The world is captured by reference and must outlive the routes.
    const Resource resource = std::make_shared<const FakeResource>(std::move(spec));
    FakeWorld& world = module.world();
    const QString one = resource->path + QStringLiteral("/:id");
    const auto idOf = [](const RecordedRequest& r) {
        return r.param(QStringLiteral("id")).toInt();
    };

    module.on(
        "GET", resource->path,
        [&world, resource](const RecordedRequest& r) {
            QList<QJsonObject> rows = world.table(resource->table).rows();
            if (resource->present) {
                // Rows are presented before the list query runs, so search, filters and sorting
                // see the fields that `present` adds or changes. The loop works on a copy of the
                // list and leaves the table as it is.
                for (QJsonObject& row : rows) {
                    row = resource->present(row);
                }
            }
            return resource->list.answer(rows, r);
        },
        resource->read);

    module.on(
        "GET", one,
        [&world, resource, idOf](const RecordedRequest& r) {
            const std::optional<QJsonObject> row = world.table(resource->table).find(idOf(r));
            return row ? FakeReply::envelope(shown(*resource, *row))
                       : FakeReply::failure(404, resource->notFound);
        },
        resource->read);

    module.on(
        "POST", resource->path,
        [&world, resource](const RecordedRequest& r) {
            const QJsonObject fields = fieldsOf(r, resource->numericFields);
            if (const QJsonObject errors = errorsOf(*resource, r, fields, std::nullopt);
                !errors.isEmpty()) {
                return invalid(errors);
            }
            FakeTable& table = world.table(resource->table);
            // The row gets its id before applyBody, which needs it to name the uploaded files.
            QJsonObject row{{QStringLiteral("id"), table.nextId()}};
            applyBody(world, *resource, row, r);
            if (resource->stamps) {
                // The stamps are set after the body is applied, so values sent by the client under
                // these names are replaced.
                row.insert(QStringLiteral("created_at"), world.clock().stamp());
                row.insert(QStringLiteral("updated_at"), world.clock().stamp());
            }
            if (resource->beforeStore) {
                // The hook runs last and sees the complete row, file paths and stamps included;
                // what it changes is what gets stored. The flag is true for a creation and false
                // for an update.
                resource->beforeStore(row, true);
            }
            return FakeReply::envelope(shown(*resource, table.insert(row)),
                                       resource->createdStatus);
        },
        resource->create);

    // PUT and PATCH share this handler, so PUT also merges: fields that are not sent keep their
    // stored values. An unknown id answers 404 before the body is checked.
    const FakeHandler update = [&world, resource, idOf](const RecordedRequest& r) {
        FakeTable& table = world.table(resource->table);
        std::optional<QJsonObject> row = table.find(idOf(r));
        if (!row) {
            return FakeReply::failure(404, resource->notFound);
        }
        const QJsonObject fields = fieldsOf(r, resource->numericFields);
        if (const QJsonObject errors = errorsOf(*resource, r, fields, row); !errors.isEmpty()) {
            return invalid(errors);
        }
        applyBody(world, *resource, *row, r);
        if (resource->stamps) {
            row->insert(QStringLiteral("updated_at"), world.clock().stamp());
        }
        if (resource->beforeStore) {
            resource->beforeStore(*row, false);
        }
        // The handler has worked on a copy of the row until now; without this call the table would
        // keep the old values.
        table.replace(idOf(r), *row);
        return FakeReply::envelope(shown(*resource, *row));
    };
    module.on("PUT", one, update, resource->update);
    if (resource->patch) {
        module.on("PATCH", one, update, resource->update);
    }

    module.on(
        "DELETE", one,
        [&world, resource, idOf](const RecordedRequest& r) {
            FakeTable& table = world.table(resource->table);
            const std::optional<QJsonObject> row = table.find(idOf(r));
            if (!row) {
                return FakeReply::failure(404, resource->notFound);
            }
            if (resource->beforeRemove) {
                // A reply from the hook refuses the removal and is sent as it is, with the row
                // left in place. An empty optional lets the removal go on.
                if (std::optional<FakeReply> refusal = resource->beforeRemove(*row, r)) {
                    return *refusal;
                }
            }
            table.remove(idOf(r));
            return resource->removed;
        },
        resource->remove);
}
