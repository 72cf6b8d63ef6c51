#pragma once

#include <QCoroTask>

#include <functional>
#include <latch>
#include <memory>

// Keeps the worker thread of a store busy from its making until `release()`: the jobs submitted
// meanwhile are answered only then, however fast or loaded the machine, so a test can look at a
// state before an answer arrives. The destructor releases, so a failing test never leaves the
// thread blocked; declare the hold after the store, so that it goes first.
class WorkerHold {
  public:
    // `owner` runs jobs in turn with its own (LocalDatabase, SettingsPreferences).
    template <typename Owner>
    explicit WorkerHold(Owner& owner) : held_(owner.runInTurn(waitJob(gate_))) {}
    ~WorkerHold() { release(); }
    WorkerHold(const WorkerHold&) = delete;
    WorkerHold& operator=(const WorkerHold&) = delete;

    void release() {
        if (!released_) {
            released_ = true;
            gate_->count_down();
        }
    }

  private:
    static std::function<void()> waitJob(std::shared_ptr<std::latch> gate) {
        return [gate] {
            gate->wait();
        };
    }

    std::shared_ptr<std::latch> gate_ = std::make_shared<std::latch>(1);
    bool released_ = false;
    QCoro::Task<void> held_;  // the holding job; nobody awaits it
};
