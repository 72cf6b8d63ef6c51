#pragma once

#include "core/storage/keyring_backend.h"

#include <QObject>

// One keyring job as the secure store awaits it: the reply, and a signal when it came.
class KeyringCall final : public QObject {
    Q_OBJECT

  public:
    void finish(KeyringBackend::Reply reply);
    const KeyringBackend::Reply& reply() const { return reply_; }

  signals:
    void finished();

  private:
    KeyringBackend::Reply reply_;
};
