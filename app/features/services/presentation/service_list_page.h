#pragma once

#include "features/services/domain/service.h"
#include "features/services/presentation/services_notifier.h"
#include "shared/components/list_screen.h"

#include <functional>
#include <memory>
#include <optional>

class Clock;
class FilePicker;
class Navigator;
class SessionSource;
class SnackBarPresenter;

// The services referential, outside the shell: the figures, the search and status filters, the
// page of 15 as a table or as cards, and, for people who manage services, creation and edition
// (ServiceFormDialog), deletion (one at a time), the import template and the export. Without that
// right the page only reads.
class ServiceListPage : public ListScreen<Service> {
    Q_OBJECT
  public:
    using OpenForm = std::function<QCoro::Task<bool>(
        QWidget* parent, std::shared_ptr<ServicesNotifier> services, std::optional<Service>)>;

    struct Dependencies {
        std::shared_ptr<ServicesNotifier> services;
        std::shared_ptr<SessionSource> session;  // may be absent: nothing allowed
        Navigator* navigator = nullptr;
        std::optional<QString> backTo;  // where the page goes back to when nothing is under it
        // Where notices go; none: a snack bar of the page's own (it stands outside the shell).
        std::shared_ptr<SnackBarPresenter> snackBars;
        std::shared_ptr<const Clock> clock;  // the day that names an export
        FileExport::Save save;               // exports and the template; none: the Downloads
        std::shared_ptr<FilePicker> picker;  // the file to import
        FileImport::ShowReport showReport;   // none: ImportReportDialog
    };

    static const QString kTemplateName;  // whatever the server sends

    explicit ServiceListPage(Dependencies dependencies, QWidget* parent = nullptr);

    // Seam: the form.
    void setOpenForm(OpenForm open) { openForm_ = std::move(open); }

    // The hero's figures for a state: the count, then active and inactive ones once known.
    static QList<ListPageHeroStat> heroStats(const ServicesState& state);
    static ConfirmQuestion deleteQuestion(const Service& service);

    FilterChoice* statusChoice() const { return filterChoice(0); }
    bool canManage() const;

    void openForm(std::optional<Service> service);
    void confirmDelete(const Service& service) { removeItem(service); }

  private:
    Dependencies deps_;
    OpenForm openForm_;
};
