#pragma once

#include "core/errors/failure.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <exception>
#include <memory>

struct ApiError;
class WriteQueue;

// The common part of the feature repositories: which errors mean "no network", and the one way a
// write that failed for want of network is put in the offline queue.
//
// A repository whose write call failed does:
//
//   if (isNetworkError(error)) {
//       co_return fail(co_await offlineWriteFailure("POST", "/tickets", body,
//                                                   u"Ticket mis en file d'attente pour
//                                                   synchronisation"_qs));
//   }
//   // otherwise map the error as usual
//
// and so tells its caller "queued" only when a row was really written. Multipart forms cannot be
// stored and are never handed over.
class BaseRepository {
  public:
    virtual ~BaseRepository() = default;

    // Time-outs and connection errors of the HTTP client. Certificate refusals, error statuses,
    // cancellations and anything else are not, whatever their text says.
    static bool isNetworkError(const ApiError& error);
    // A run-time error (std::runtime_error and its kin) whose text mentions a connection or the
    // network. Programming errors (logic errors, failed casts) never are.
    static bool isNetworkError(const std::exception& error);

    // Queues a write that failed for want of network and answers whether a row was written.
    // Nothing is queued while the device has a network (the failure was not for want of one), nor
    // when the body carries a password or another secret.
    QCoro::Task<bool> handleOfflineMutation(QString method, QString endpoint,
                                            QJsonObject data = {});

    // The failure a write answers after a network error: `OfflineFailure(queuedMessage)` when a
    // row was written; otherwise a network failure, whose message says why when the write could
    // not be queued because of a secret in its body.
    QCoro::Task<Failure> offlineWriteFailure(
        QString method, QString endpoint, QJsonObject data,
        QString queuedMessage = OfflineFailure::genericMessage());

    // The message of a write refused by the queue because its body carries a secret.
    static QString secretRefusedMessage();

    const std::shared_ptr<WriteQueue>& writeQueue() const { return queue_; }

  protected:
    // Without a queue the repository cannot queue (the authentication repository).
    explicit BaseRepository(std::shared_ptr<WriteQueue> queue = nullptr)
        : queue_(std::move(queue)) {}

  private:
    std::shared_ptr<WriteQueue> queue_;
};
