#pragma once

#include "features/messagerie/domain/active_call.h"
#include "features/messagerie/domain/call_phase.h"

#include <optional>

// The user's call: its phase and the call the last check found waiting.
struct AppelState {
    CallPhase phase = CallPhase::idle;
    std::optional<ActiveCall> waitingCall;

    bool operator==(const AppelState&) const = default;
};
