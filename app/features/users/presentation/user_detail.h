#pragma once

#include "core/providers/state_notifier.h"
#include "features/users/domain/user.h"
#include "shared/kit/detail_controller.h"

#include <memory>

class UserNotifier;

// The detail page's state of one account. The opened account lives in the shared user state
// (the list, the form and the profile read it there): this loads through it and follows it, so
// that a status change or an edit saved there shows at once. Only this id's account is taken.
class UserDetail : public DetailController<User> {
  public:
    UserDetail(int id, std::shared_ptr<UserNotifier> users);

  private:
    Subscription follow_;
};
