#pragma once

#include "features/maintenances/domain/maintenance.h"

#include <QString>

// The file a job's receipt is saved under: "recu_" + receipt number + ".pdf", or the job's id
// when it has no number. The number comes from the server and becomes part of a path, so only
// [A-Za-z0-9._-] are kept (others become "_") and leading dots are dropped; the id stands in
// when nothing is left.
class MaintenanceReceiptFile {
  public:
    static QString name(const Maintenance& job);
    // The number made safe for a file name; empty when nothing usable is left.
    static QString safePart(const QString& text);
};
