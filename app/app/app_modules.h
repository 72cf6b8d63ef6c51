#pragma once

#include "shared/navigation/feature_module.h"

#include <memory>
#include <span>

class ModuleRegistry;

// The application's feature modules, in the order they declare themselves.
std::span<const FeatureModule> appModules();

// A registry holding what every module of the application declares.
std::shared_ptr<ModuleRegistry> buildAppModuleRegistry();
