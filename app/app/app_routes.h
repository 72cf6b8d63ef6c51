#pragma once

#include "core/router/route_table.h"

class PageRegistry;

// The application's route table: every location, its page, whether it is drawn inside the shell,
// its transition and whether its page is built on demand.
RouteTable buildAppRoutes(const PageRegistry& pages);

// The French name of a route's screen ("Équipements"), as the placeholders show it.
QString screenNameOf(const QString& routeName);
