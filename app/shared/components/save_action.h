#pragma once

#include "core/errors/result.h"

#include <QCoroTask>

#include <concepts>
#include <functional>
#include <type_traits>

class SaveAction;

// A callable, other than a SaveAction itself, answering QCoro::Task<Answer>.
template <typename F, typename Answer>
concept SaveCallable = !std::same_as<std::remove_cvref_t<F>, SaveAction> && std::invocable<F&> &&
                       std::same_as<std::invoke_result_t<F&>, QCoro::Task<Answer>>;

// What the save dialog runs. It answers how the write ended (stored, kept in the offline queue,
// refused: see writeEnding); an action with nothing to say may answer a bool instead, false
// being a refusal in the dialog's words.
//
//   SaveAction save = [notifier, id] { return notifier->remove(id); };   // Result<void>
//   SaveAction check = [exporter] { return exporter->ran(); };           // bool
class SaveAction {
  public:
    using Run = std::function<QCoro::Task<Result<void>>()>;
    using Check = std::function<QCoro::Task<bool>()>;

    SaveAction() = default;
    // Implicit, as any callable of either kind is an action.
    template <SaveCallable<Result<void>> F>
    SaveAction(F action) : run_(std::move(action)) {}
    template <SaveCallable<bool> F>
    SaveAction(F check) : run_(answered(Check(std::move(check)))) {}

    explicit operator bool() const { return static_cast<bool>(run_); }

    QCoro::Task<Result<void>> run() const { return run_(); }

    // The refusal a bool action's false stands for: no words of its own, so that the dialog says
    // its default (or the caller's) text.
    static Failure wordlessRefusal();
    static bool isWordless(const Failure& failure);

  private:
    static Run answered(Check check);

    Run run_;
};
