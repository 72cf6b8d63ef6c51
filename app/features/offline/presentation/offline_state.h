#pragma once

#include "features/offline/domain/sync_error.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The application's view of the offline situation. Immutable: replaced whole through copyWith.
struct OfflineState {
    bool isOnline = true;  // last known connectivity; online until told otherwise
    int pendingCount = 0;  // rows in the write queue at the last count, the signed-in author's
    int waitingForOthersCount = 0;  // queued rows of another author, kept for them
    int cachedCount = 0;            // rows in the two cache tables at the last count
    bool isSyncing = false;
    std::optional<QDateTime> lastSyncAt;  // never cleared once set
    double syncProgress = 0.0;
    QString syncMessage;
    QList<SyncError> errors;  // failures of the last replay or retry

    bool hasErrors() const { return !errors.isEmpty(); }

    struct Changes {
        std::optional<bool> isOnline;
        std::optional<int> pendingCount;
        std::optional<int> waitingForOthersCount;
        std::optional<int> cachedCount;
        std::optional<bool> isSyncing;
        std::optional<QDateTime> lastSyncAt;
        std::optional<double> syncProgress;
        std::optional<QString> syncMessage;
        std::optional<QList<SyncError>> errors;
    };

    OfflineState copyWith(const Changes& c) const {
        OfflineState next = *this;
        next.isOnline = c.isOnline.value_or(isOnline);
        next.pendingCount = c.pendingCount.value_or(pendingCount);
        next.waitingForOthersCount = c.waitingForOthersCount.value_or(waitingForOthersCount);
        next.cachedCount = c.cachedCount.value_or(cachedCount);
        next.isSyncing = c.isSyncing.value_or(isSyncing);
        if (c.lastSyncAt) {
            next.lastSyncAt = c.lastSyncAt;
        }
        next.syncProgress = c.syncProgress.value_or(syncProgress);
        next.syncMessage = c.syncMessage.value_or(syncMessage);
        next.errors = c.errors.value_or(errors);
        return next;
    }

    bool operator==(const OfflineState&) const = default;
};
