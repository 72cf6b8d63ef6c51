#pragma once

#include "support/fake_server/fake_resource.h"
#include "support/recorded_request.h"

#include <QJsonObject>
#include <QStringList>

class FakeModule;

// The CRUD registrar: one call installs a resource's five endpoints over its world table.
//
//   GET    path          the list (FakeListQuery: search, filters, ranges, order, pages)
//   GET    path/:id      the row, or 404 {"success": false, "message": notFound}
//   POST   path          createdStatus with the stored row; 422 {"success": false, "message":
//                        "Données invalides", "errors": {field: [message]}} when invalid
//   PUT    path/:id      the updated row (and PATCH unless told not to); 404, 422 as above
//   DELETE path/:id      `removed`; 404 as above
//
// Bodies are JSON objects or multipart forms (text fields, numbers per `numericFields`, files
// kept by the world's FakeFiles). Routes with literal segments under the path (path/export) win
// over path/:id whatever the order they are installed in.
class FakeCrud {
  public:
    static void install(FakeModule& module, FakeResource resource);

    // The fields a request's body carries: a JSON object as it is, or a form's text parts (those
    // named in `numericFields` as numbers); never "id".
    static QJsonObject fieldsOf(const RecordedRequest& request, const QStringList& numericFields);
};
