#pragma once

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

    template <typename... Args>
    auto call(Args&&... args) const {
        return ((*repository_).*Operation)(std::forward<Args>(args)...);
    }

  private:
    std::shared_ptr<Repository> repository_;
};
