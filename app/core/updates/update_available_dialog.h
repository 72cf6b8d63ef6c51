#pragma once

#include "core/updates/app_update_info.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

// Offers a newer release: its version, the notes when there are some, and two choices. Answers true
// for "Télécharger la mise à jour", false for "Plus tard", none when closed otherwise (Escape).
class UpdateAvailableDialog : public QDialog {
    Q_OBJECT
  public:
    UpdateAvailableDialog(const AppUpdateInfo& info, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<bool>> ask(QWidget* parent, AppUpdateInfo info);
};

// Opens a download link in the default browser. Only http and https links are opened.
bool openUpdateDownloadUrl(const QString& link);
