#pragma once

// How a replay of the write queue ended.
enum class SyncOutcome {
    offline,         // nothing replayed: no network
    nothingToSync,   // online, queue empty
    success,         // every row was sent
    partialFailure,  // at least one row failed and stays queued
};
