#pragma once

#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/presentation/maintenance_list_feed.h"
#include "shared/components/list_screen.h"
#include "shared/kit/file_export.h"

#include <memory>

class Clock;
class MaintenanceFilterNotifier;
class MaintenanceNotifier;
class Navigator;
class QMenu;
class SessionSource;
class SnackBarPresenter;

// The maintenance jobs, eight a page: filters by status, priority and text; a table with a
// selection across pages on a wide window and painted cards otherwise; deletion of one job or of
// the selection, one request after the other; the export of the filtered or selected jobs as PDF
// or CSV; the detail, edit and create routes.
class MaintenanceListPage : public ListScreen<Maintenance> {
    Q_OBJECT
  public:
    using ExportDownload = MaintenanceExportDownload;

    struct Dependencies {
        std::shared_ptr<MaintenanceNotifier> maintenances;
        std::shared_ptr<MaintenanceFilterNotifier> filters;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        std::shared_ptr<const Clock> clock;      // today's date names exported files
        Navigator* navigator = nullptr;
        std::shared_ptr<SnackBarPresenter> snackBars;  // may be absent
        ExportDownload exportDownload;                 // the server's file
        // Where exports are saved; none: the temporary folder, the file opened afterwards.
        FileExport::Save exportSave;
    };

    explicit MaintenanceListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // The question before deleting one job, named by its receipt number.
    static ConfirmQuestion deleteQuestion(const Maintenance& job);
    static ConfirmQuestion deleteManyQuestion(int count);

    FilterChoice* statusChoice() const { return filterChoice(0); }
    FilterChoice* priorityChoice() const { return filterChoice(1); }
    // The menu of a job's card, as a click on its button opens it.
    QMenu* openCardMenu(const Maintenance& job);

  private:
    Dependencies deps_;
};
