#pragma once

#include <QtGlobal>

#include <memory>

class SessionGate;

// The session a request was made in. Unbound (no gate): the request belongs to no session.
struct SessionBond {
    std::shared_ptr<const SessionGate> gate;
    quint64 epoch = 0;

    // The session it was made in is over: the request must not leave, and its answer goes to
    // no one.
    bool ended() const;
};

// Whether the requests of the API client still belong to a live session. Each request is bound to
// the session open when it is made; once that session ends (the sign-out starts, or the server
// refuses its tokens), nothing more of it is sent and the answers still on their way are dropped,
// so that no poll or page of a finished session reaches the server under the next one, or with no
// token at all. The next sign-in opens a new session.
//
// Open from the start: before the first sign-in no session has ended. UI thread only.
class SessionGate {
  public:
    // A session starts (sign-in, or a stored session restored); nothing when one is open.
    void begin();
    // The open session ends; nothing when none is open.
    void end();

    bool isOpen() const { return open_; }
    // A bond to the session open now; to an ended one when the gate is closed.
    static SessionBond bond(std::shared_ptr<const SessionGate> gate);
    bool holds(quint64 epoch) const { return open_ && epoch == epoch_; }

  private:
    // Every change moves it on, so that a bond made before an end never holds again.
    quint64 epoch_ = 0;
    bool open_ = true;
};
