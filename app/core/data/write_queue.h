#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

// Where a write that failed for want of network waits for the connection: the offline queue
// (SyncService) implements it; repositories see only this.
class WriteQueue {
  public:
    virtual ~WriteQueue() = default;

    // What the platform says of the network now.
    virtual bool isOnline() const = 0;
    // Stores the write; false when it could not be stored.
    virtual QCoro::Task<bool> enqueue(QString endpoint, QString method, QJsonObject body) = 0;

    // Whether a body carries a password, a token or another secret at any depth: such a body is
    // never stored.
    static bool carriesSecret(const QJsonObject& body);
};
