#pragma once

#include "core/providers/provider.h"
#include "core/providers/provider_container.h"
#include "core/time/system_clock.h"

// The process's clock. Tests put a FixedClock in its place.
inline const Provider<Clock> clockProvider{"clockProvider", [](ProviderContainer&) {
                                               return std::make_shared<SystemClock>();
                                           }};
