#pragma once

#include <QString>

#include <optional>

// One queued write that failed when it was replayed.
struct SyncError {
    std::optional<qint64> id;  // its row in the queue
    QString endpoint;
    QString method;
    QString error;  // the failure's own description, shown as such on the offline page

    bool operator==(const SyncError&) const = default;
};
