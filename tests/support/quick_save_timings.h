#pragma once

#include "shared/components/save_progress_dialog.h"

// The save-progress dialog's motion cut short, so that a test waits for the write, not the show.
inline SaveProgressTimings quickSaveTimings() {
    SaveProgressTimings timings;
    timings.gauge = std::chrono::milliseconds(20);
    timings.successHold = std::chrono::milliseconds(10);
    timings.failureHold = std::chrono::milliseconds(10);
    timings.ring = std::chrono::milliseconds(1);
    timings.fade = std::chrono::milliseconds(1);
    return timings;
}
