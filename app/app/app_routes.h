#pragma once

#include "core/router/route_table.h"

#include <memory>

class ModuleRegistry;
class ProviderContainer;

// The router's table from what the modules declared: each route with its page (a placeholder
// naming the screen when the feature has none yet), its place (inside the shell or not), its
// transition and whether its page is built on demand. The table's pages read their providers from
// the container; both the container and the registry must outlive the table.
RouteTable buildAppRoutes(std::shared_ptr<const ModuleRegistry> modules,
                          ProviderContainer& container);
