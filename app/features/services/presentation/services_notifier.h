#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/services/presentation/services_state.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class ServiceRepository;

// The services referential's operations and their outcome in one ServicesState. Failures end as
// texts in `errorMessage`; the writes also answer their Result, field messages included.
//
// Forms that offer every service load once with a page size of 500. Of two loads in flight only
// the newer one writes its outcome.
class ServicesNotifier : public QObject, public StateNotifier<ServicesState> {
    Q_OBJECT
  public:
    static constexpr int kChoiceListSize = 500;

    explicit ServicesNotifier(std::shared_ptr<ServiceRepository> repository,
                              QObject* parent = nullptr);

    // The current page with the filters; `perPage` above 0 becomes the page size first. A failed
    // load keeps the services shown.
    QCoro::Task<void> load(std::optional<int> perPage = std::nullopt);
    // Clamped to 1 … the number of pages; loads when the page changes.
    void goToPage(int page);
    // Page 1 with the filter; no request (the caller loads).
    void setSearch(const std::optional<QString>& search);
    void setActif(std::optional<bool> actif);
    // A failure keeps the previous figures and says nothing.
    QCoro::Task<void> loadStats();

    // A stored write reloads the page and the figures. Nothing is queued: without the server a
    // write is refused.
    QCoro::Task<Result<Service>> create(Service service);
    QCoro::Task<Result<Service>> update(Service service);
    QCoro::Task<Result<void>> remove(int id);

    // The report, or none on failure (the page reloads the list itself).
    QCoro::Task<std::optional<ServiceImportReport>> importServices(QByteArray bytes,
                                                                   QString fileName);
    QCoro::Task<std::optional<QByteArray>> downloadTemplate();
    // `format` "csv", "xlsx" or "pdf", with the list's filters.
    QCoro::Task<std::optional<QByteArray>> downloadExport(QString format);

  private:
    // The state's own update, under another name: `update` is the service update here.
    template <typename Change>
    void edit(Change&& change) {
        StateNotifier<ServicesState>::update(std::forward<Change>(change));
    }
    QCoro::Task<Result<Service>> save(Service service, bool creating);
    void recordFailure(const QString& message);
    void reloadAfterWrite();

    std::shared_ptr<ServiceRepository> repository_;
    quint64 loads_ = 0;
};
