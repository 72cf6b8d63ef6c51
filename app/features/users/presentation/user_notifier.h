#pragma once

#include "core/errors/result.h"
#include "core/providers/state_notifier.h"
#include "features/users/domain/user_payload.h"
#include "features/users/presentation/user_state.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

class SessionSource;
class UserFilterNotifier;
class UserRepository;

// The user list, the opened user and the writes on accounts.
//
// Loads may overlap (search, filters, pages): only the answer of the newest one is kept. The state
// is emptied when the session ends, so the next administrator never sees the previous list.
class UserNotifier : public QObject, public StateNotifier<UserState> {
    Q_OBJECT
  public:
    struct Dependencies {
        std::shared_ptr<UserRepository> repository;
        std::shared_ptr<UserFilterNotifier> filters;
        std::shared_ptr<SessionSource> session;  // may be absent in tests
    };

    explicit UserNotifier(Dependencies dependencies, QObject* parent = nullptr);

    QCoro::Task<void> loadUsers();
    QCoro::Task<void> goToPage(int page);
    QCoro::Task<void> loadUserById(int id);
    // Each answers the server's answer: the account as stored, or the failure (field messages
    // included; FailureCode::offlineQueued when the write waits in the offline queue), which
    // also stays in the state's error. A stored write patches the list (and the opened account);
    // one that ends after the signed-in account changed leaves the emptied state alone.
    QCoro::Task<Result<User>> createUser(UserPayload data);
    QCoro::Task<Result<User>> updateUser(int id, UserPayload data);
    QCoro::Task<Result<void>> deleteUser(int id);
    // The whole list as a file made by the server ("pdf" or "csv"); the state is left alone.
    QCoro::Task<Result<QByteArray>> exportUsers(QString format);

    // Back to the first state, filters cleared, every load and write in flight dropped (as when
    // the session ends).
    void reset();

    static int pageCount(int total);

    // Moves on at every change of signed-in account: a write that ends later is dropped.
    quint64 writeEpoch() const { return sessionGeneration_; }

  private:
    QCoro::Task<void> loadPage(int page);
    void keepFailure(const Failure& failure);
    void storedUpdate(int id, const User& updated);

    Dependencies deps_;
    // Bumped by every list load and by sign-out; an answer for an older value is dropped.
    quint64 listGeneration_ = 0;
    quint64 detailGeneration_ = 0;
    // Bumped at sign-out: a write answered afterwards leaves the emptied list alone.
    quint64 sessionGeneration_ = 0;
};
