#pragma once

#include "features/services/domain/service.h"
#include "features/services/presentation/services_notifier.h"
#include "shared/kit/list_feed.h"

#include <memory>

// The services list on its notifier: the page, the search and status filter the notifier holds,
// its loads (the figures with the list).
namespace ServiceListFeed {

ListFeed<Service> of(const std::shared_ptr<ServicesNotifier>& services);
// "Tous les statuts", active or inactive.
ListFilter status(const std::shared_ptr<ServicesNotifier>& services);

}  // namespace ServiceListFeed
