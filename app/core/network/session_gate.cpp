/*
 * Numbers each opening and ending of the session, so that a bond can compare the number it copied
 * with the current one. A bond made at epoch 0 fails after end() (1) and still fails after begin()
 * (2).
 */
#include "core/network/session_gate.h"

bool SessionBond::ended() const {
    return gate && !gate->holds(epoch);
}

void SessionGate::begin() {
    if (!open_) {
        open_ = true;
        ++epoch_;
    }
}

void SessionGate::end() {
    if (open_) {
        open_ = false;
        ++epoch_;
    }
}

SessionBond SessionGate::bond(std::shared_ptr<const SessionGate> gate) {
    // Read before the move below empties gate.
    const quint64 epoch = gate->epoch_;
    return SessionBond{std::move(gate), epoch};
}
