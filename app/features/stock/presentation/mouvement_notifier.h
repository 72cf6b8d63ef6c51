#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/stock/presentation/mouvement_state.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>

#include <memory>
#include <optional>

class SessionSource;
class StockRepository;

// The history of the article being looked at (its first 15 movements) and the recording of new
// movements. Loading another article's history empties the list at once, so its screen never
// shows the previous article's movements, neither while loading nor after a failed load; a late
// answer for an article no longer asked for is dropped.
class MouvementNotifier : public QObject, public StateNotifier<MouvementState> {
    Q_OBJECT
  public:
    explicit MouvementNotifier(std::shared_ptr<StockRepository> repository,
                               std::shared_ptr<SessionSource> session = {},
                               QObject* parent = nullptr);

    QCoro::Task<void> loadMouvements(int articleId);
    // A recorded movement goes first in the history when it belongs to the article shown. The
    // articles' quantities and the statistics are not loaded again. Answers the write's Result
    // (a movement queued offline is told apart from a refusal; a refusal carries the server's
    // field messages); a failure also leaves its text in the state.
    QCoro::Task<Result<StockMouvement>> createMouvement(QJsonObject data);

    // Moves on when the signed-in user changes: a write answered afterwards leaves the emptied
    // state alone.
    quint64 writeEpoch() const { return sessionGeneration_; }

  private:
    void onSessionChanged(std::optional<int> userId);

    std::shared_ptr<StockRepository> repository_;
    std::shared_ptr<SessionSource> session_;
    std::optional<int> userId_;
    quint64 generation_ = 0;
    quint64 sessionGeneration_ = 0;
};
