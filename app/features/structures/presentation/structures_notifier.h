#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/structures/domain/structure.h"
#include "features/structures/domain/structure_filters.h"
#include "features/structures/presentation/structures_state.h"
#include "shared/kit/paged_list_controller.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

#include <memory>

class StructureRepository;

// The structure list's pages, 15 at a time unless the server says otherwise (then asked at its
// size), with their filters; the newest load wins.
using StructureList = PagedListController<Structure, StructureFilters>;

// The operations of the structure screens: the list (through StructureList), the figures, the
// saves and the archiving (each success reloads the page and the figures), the import and the
// two downloads. Released with the last screen that holds it, so every visit starts on page 1
// without filters.
class StructuresNotifier : public QObject, public StateNotifier<StructuresState> {
    Q_OBJECT
  public:
    explicit StructuresNotifier(std::shared_ptr<StructureRepository> repository,
                                QObject* parent = nullptr);

    const std::shared_ptr<StructureList>& list() const { return list_; }

    // The list's current page again, with the current filters.
    QCoro::Task<void> load();
    QCoro::Task<void> loadStats();
    // The regions a national user may attach a structure to; nothing kept in the state.
    QCoro::Task<Result<QList<StructureRegion>>> regions();
    // Creates the structure when it has no id, else updates it; answers it as the server stored
    // it, or the failure with the server's field messages. Nothing is queued: without the server
    // a write is refused. A stored write reloads the page and the figures.
    QCoro::Task<Result<Structure>> save(Structure structure);
    // Archives the structure; the same answer and reloads.
    QCoro::Task<Result<void>> remove(int id);
    // The report, or none (the failure's text in errorMessage).
    QCoro::Task<std::optional<StructureImportReport>> importStructures(QByteArray bytes,
                                                                       QString fileName);
    QCoro::Task<std::optional<QByteArray>> downloadTemplate();
    // Every page of the list with the current filters, as "pdf", "csv" or "xlsx".
    QCoro::Task<std::optional<QByteArray>> downloadExport(QString format);

  private:
    enum class Flag { importing, downloading };
    void setFlag(Flag flag, bool on, bool clearError);
    void failed(const QString& message);
    void onListChanged(const StructureList::State& list);
    void reloadAll();

    std::shared_ptr<StructureRepository> repository_;
    std::shared_ptr<StructureList> list_;
    bool listWasLoading_ = false;
    quint64 statsGeneration_ = 0;
};
