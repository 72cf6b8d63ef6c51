#pragma once

#include <QCoroTask>

#include <memory>
#include <utility>

// A use case that hands its call to one repository operation, declared in one line under the
// name the domain gives it:
//
//   using DeleteEquipment = UseCase<EquipmentRepository, &EquipmentRepository::deleteEquipment>;
//   co_await deleteEquipment->call(id);
//
// A use case with rules of its own (checks before the call, several calls) stays a class.
template <typename Repository, auto Operation>
class UseCase {
  public:
    explicit UseCase(std::shared_ptr<Repository> repository) : repository_(std::move(repository)) {}

    // The repository lives until its operation ends, whoever else lets it go meanwhile.
    template <typename... Args>
    auto call(Args&&... args) const {
        return holding(repository_, ((*repository_).*Operation)(std::forward<Args>(args)...));
    }

  private:
    template <typename T>
    static QCoro::Task<T> holding([[maybe_unused]] std::shared_ptr<Repository> repository,
                                  QCoro::Task<T> operation) {
        co_return co_await std::move(operation);
    }

    std::shared_ptr<Repository> repository_;
};
