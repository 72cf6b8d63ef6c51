#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "shared/kit/file_export.h"

#include <QString>

#include <memory>

class MaintenanceNotifier;

// A job's receipt as a file: the server makes it, then hands its PDF over. Saved under "recu_" +
// receipt number + ".pdf", or the job's id when it has no number. The number comes from the
// server and becomes part of a path, so only [A-Za-z0-9._-] are kept (others become "_") and
// leading dots are dropped; the id stands in when nothing is left.
class MaintenanceReceiptFile {
  public:
    static QString name(const Maintenance& job);
    // The number made safe for a file name; empty when nothing usable is left.
    static QString safePart(const QString& text);
    // The receipt's bytes: made, then fetched; each failure in its own words ("Erreur lors de la
    // génération du reçu", "… du téléchargement du reçu").
    static FileExport::Download download(std::shared_ptr<MaintenanceNotifier> maintenances, int id);
    // What saving it says: where it went, the download's words, the disk's, or the path of a
    // file that would not open.
    static FileExport::Texts texts();
};
