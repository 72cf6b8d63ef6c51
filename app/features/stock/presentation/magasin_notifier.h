#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/stock/domain/stock_import_report.h"
#include "features/stock/presentation/magasin_state.h"
#include "shared/kit/infinite_scroll_controller.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <optional>

class SessionSource;
class StockFilterNotifier;
class StockRepository;

// The store list (loaded page after page), the statistics, and the writes, imports and downloads
// of stores. Lives for the process. The list grows page by page through the screen kit's
// InfiniteScrollController (its loads take tickets); the state empties when the signed-in user
// changes.
class MagasinNotifier : public QObject, public StateNotifier<MagasinState> {
    Q_OBJECT
  public:
    using List = InfiniteScrollController<MagasinState, StockMagasin>;

    MagasinNotifier(std::shared_ptr<StockRepository> repository,
                    std::shared_ptr<StockFilterNotifier> filter,
                    std::shared_ptr<SessionSource> session = {}, QObject* parent = nullptr);

    QCoro::Task<void> loadMagasins();
    QCoro::Task<void> loadMoreMagasins();
    QCoro::Task<void> loadMagasinsStats();
    // The writes answer their Result (a queued one as FailureCode::offlineQueued, a refusal
    // with the server's field messages); a failure also leaves its text in the state. A stored
    // one patches the list (a created store first, an updated one replaced, a deleted one gone).
    QCoro::Task<Result<StockMagasin>> createMagasin(QJsonObject data);
    QCoro::Task<Result<StockMagasin>> updateMagasin(int id, QJsonObject data);
    // The two above as the form runs them: creates without an id, updates with one.
    QCoro::Task<Result<StockMagasin>> saveMagasin(std::optional<int> id, QJsonObject data);
    QCoro::Task<Result<void>> deleteMagasin(int id);
    QCoro::Task<std::optional<StockImportReport>> importMagasins(QByteArray bytes,
                                                                 QString fileName);
    QCoro::Task<std::optional<QByteArray>> downloadMagasinsTemplate();
    // The stores matching the article list's search text (there is no store filter).
    QCoro::Task<std::optional<QByteArray>> downloadMagasinsExport(QString format);

    // Moves on when the signed-in user changes: a write answered afterwards leaves the emptied
    // state alone.
    quint64 writeEpoch() const { return sessionGeneration_; }

  private:
    void onSessionChanged(std::optional<int> userId);
    void setBusy(bool MagasinState::*flag, bool busy, bool clearError);
    void setError(const QString& message);
    void finishBusy(bool MagasinState::*flag, const std::optional<QString>& error);

    std::shared_ptr<StockRepository> repository_;
    std::shared_ptr<StockFilterNotifier> filter_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    quint64 statsGeneration_ = 0;
    quint64 sessionGeneration_ = 0;
    List list_;  // the stores, page after page
};
