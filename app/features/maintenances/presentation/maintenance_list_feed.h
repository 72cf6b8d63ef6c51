#pragma once

#include "core/errors/result.h"
#include "features/maintenances/data/maintenance_export_data_source.h"
#include "features/maintenances/domain/maintenance.h"
#include "features/maintenances/presentation/maintenance_filter_state.h"
#include "shared/kit/file_export.h"
#include "shared/kit/list_feed.h"

#include <QCoroTask>

#include <functional>
#include <memory>

class MaintenanceFilterNotifier;
class MaintenanceNotifier;

// The server's file of an export.
using MaintenanceExportDownload =
    std::function<QCoro::Task<Result<QByteArray>>(MaintenanceExportRequest request)>;

// The job list as a list screen reads it: the jobs of MaintenanceNotifier on the page and filters
// of MaintenanceFilterNotifier; every filter, search and page change loads again.
namespace MaintenanceListFeed {

ListFeed<Maintenance> of(const std::shared_ptr<MaintenanceNotifier>& jobs,
                         const std::shared_ptr<MaintenanceFilterNotifier>& filters);

// A drop-down over one of the filters' coded values (`set` goes back to page 1), loading again.
ListFilter filter(const std::shared_ptr<MaintenanceNotifier>& jobs,
                  const std::shared_ptr<MaintenanceFilterNotifier>& filters,
                  std::optional<QString> MaintenanceFilterState::*member,
                  void (MaintenanceFilterNotifier::*set)(std::optional<QString>), QString label,
                  QString allText, QList<FilterChoice::Option> options);

// The export of the jobs the filters find, or of `ids` alone (without the filters).
FileExport::Download exportOf(MaintenanceExportDownload download,
                              std::weak_ptr<MaintenanceFilterNotifier> filters, QList<int> ids);

}  // namespace MaintenanceListFeed
