#pragma once

#include "features/users/domain/user.h"
#include "shared/kit/list_feed.h"

#include <memory>

class UserFilterNotifier;
class UserNotifier;

// The user list as a list screen reads it: the page of the shared UserNotifier under the filters
// of UserFilterNotifier, each change of a filter loading page 1 again.
ListFeed<User> userListFeed(std::shared_ptr<UserNotifier> users,
                            std::shared_ptr<UserFilterNotifier> filters);

// Its drop-downs, named after what they filter ("Rôle", "Statut"): each choice loads again.
QList<ListFilter> userListFilters(std::shared_ptr<UserNotifier> users,
                                  std::shared_ptr<UserFilterNotifier> filters);
